#pragma once
// The collection book: per account, which heroes, skills and equipment pieces the player has owned or
// seen. It is saved to a small file named after the account.
//
// File (little-endian, no header): hero count i32, then per hero {id i32, state i32}; skill count i32
// and its pairs; equipment count i32 and its pairs (weapons, armour, horses and ornaments together).
// The whole file is read before anything is taken from it. Every count is checked against the bytes
// that remain and against the pairs it covers (identifiers of the section's kind, states 0-2); a
// section whose count does not hold keeps the pairs that fit it, and the sections after it are read
// on from there, so one bad count costs no other section. A damaged file's entries are laid over a
// book built from the tables, and its bytes are kept beside it ("<file>.damaged"). A file that
// exists but cannot be read, or whose damaged bytes cannot be kept aside, is never saved over.

#include <memory>
#include <string>
#include <vector>

enum handbook_state_t { HB_OWNED = 0, HB_SEEN = 1, HB_UNKNOWN = 2 };
enum hb_select_t { HB_SELECT_HERO = 0, HB_SELECT_EQUIP = 1, HB_SELECT_SKILL = 2 };

class handbook_item {
 public:
  handbook_item(int id, handbook_state_t state) : m_id(id), m_type(get_hb_type_by_id(id)), m_state(state) {}
  virtual ~handbook_item() = default;

  // 0 hero, 1 skill, 2 weapon, 3 armour, 4 horse, 5 ornament; -1 for any other identifier.
  static int get_hb_type_by_id(int id);
  int get_id() const { return m_id; }
  int get_type() const { return m_type; }
  handbook_state_t get_state() const { return m_state; }
  void set_state(handbook_state_t s) { m_state = s; }

 private:
  int m_id;
  int m_type;
  handbook_state_t m_state;
};

typedef std::vector<std::unique_ptr<handbook_item>> handbook_vec;

class handbook_record {
 public:
  // Builds the book unless it exists: from the account's file when it can be read, else from the tables.
  static void create();
  // The book, built as by create() when absent.
  static handbook_record* instance();
  // The book when it exists, else null.
  static handbook_record* peek() { return s_instance; }
  // Saves the file, deletes the book and forgets it.
  static void destory();
  virtual ~handbook_record() = default;

  // Whether an identifier may enter the book (a few heroes, horses and skills never do).
  static bool open_by_id(int id);
  // The file name for an account name: the name with every byte outside [A-Za-z0-9._@-] written as
  // %XX (so it cannot leave the folder and distinct accounts keep distinct files), then ".bin".
  static std::string file_name_for(const std::string& account);
  // Full path of the current account's file (writable folder, name from the stored setting "bin").
  static std::string file_path();

  bool save_file() const;
  [[nodiscard]] bool load_file();
  // Fills the book from the tables with every cell unknown.
  void load_from_conf();

  // Records one identifier in a state (an owned cell stays owned).
  void check_by_id(int id, handbook_state_t state);
  // Records everything the player holds as owned, and each soul stack's hero as seen.
  void check_self();

  handbook_vec* get_vec_by_select_type(int select);
  static handbook_item* find_item_in_vec(const handbook_vec& vec, int id);

  // Encodes the book as its file bytes; decodes file bytes into a fresh book (false when damaged:
  // the entries read before the damage are still applied).
  std::string encode() const;
  [[nodiscard]] bool decode(const std::string& bytes);

  handbook_vec m_heroes;
  handbook_vec m_equips;
  handbook_vec m_skills;

 private:
  handbook_record() = default;
  handbook_vec& vec_for_id(int id);
  bool m_keep_file = false;  // the file on disk holds more than this book may: do not save over it
  static handbook_record* s_instance;
};

// The collection screen's copy of the book for one visit.
class handbook_data {
 public:
  handbook_data();
  explicit handbook_data(const handbook_record& book);
  virtual ~handbook_data() = default;

  handbook_vec* get_vec(int select);
  handbook_item* find_item_by_index(int i, int select);

  // Layout of a list of n cells on the screen's scroll panel.
  struct cell_pos {
    int x;
    int y;
  };
  // Inner height: 170 x rows, but 685 whenever that is 680 or less.
  static int inner_height(int n);
  // Cell i at x = 85 + 155 (i mod 4), y = (height - 70) - 170 (i div 4).
  static cell_pos cell_position(int i, int n);

  handbook_vec m_heroes;
  handbook_vec m_equips;
  handbook_vec m_skills;
};
