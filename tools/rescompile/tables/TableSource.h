#pragma once
// Compiles the text form of a static record table (res-src/tables/*.txt) into its .bin bytes.
//
// Text form: one record per line, fields separated by blanks, '#' starts a comment. A list field is
// "-" (empty) or comma-separated integers; a reward list is "-" or comma-separated item:count pairs.
// The table kind comes from the file name:
//   hero.txt        id star country life power attack defence life_g power_g attack_g defence_g skill linked
//   skill.txt       id star effect base growth base_exp
//   weapon.txt, armor.txt, horse.txt, ornament.txt
//                   id star base unused growth price
//   consumables.txt id star unused value shop_value unused
//   partskill.txt   id carried need skill picture
//   fate.txt        id hero name_number kind attribute percent partners(up to 7)
//   level.txt       "chapter id" | "stage id number exp silver fights rewards(up to 4) values(up to 8) level"
//   altar.txt, exp.txt
//                   id value
//   daily.txt, task.txt
//                   id value rewards(up to 3 item:count pairs)

#include <string>

namespace tablesrc {

// The table kind of a source file name ("hero.txt" -> "hero", "weapon.txt" -> "equip"); "" when the
// name is not a table.
std::string kindOfFile(const std::string& fileName);

// Compiles the text of a table of that kind. False with a message naming the line on bad input.
[[nodiscard]] bool compile(const std::string& kind, const std::string& text, std::string& out, std::string& error);

}  // namespace tablesrc
