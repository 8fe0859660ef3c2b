// Loading every static table at ten times the sample world's size, and look-ups by identifier.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

#include "TableSource.h"
#include "core/Common/StringManager.h"
#include "core/Record/CDataManager.h"
#include "core/Record/XmlTables.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {

// An output stream does not create folders, so they are made first. The stream is a temporary that
// closes at the end of its statement, so the file is complete on return; binary mode keeps the
// bytes unchanged.
void write(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// An error is printed and whatever output there is gets returned, so a bad table does not stop the
// rest of the world from being written.
std::string compile(const char* kind, const std::string& text) {
  std::string out, error;
  if (!tablesrc::compile(kind, text, out, error)) std::fprintf(stderr, "%s\n", error.c_str());
  return out;
}

// A world ten times the sample's size: 200 heroes, 200 skills, 100 of each equipment kind,
// 100 consumables, 70 fragments, 200 fates, 30 chapters of 5 stages, 300 altar levels, 600 exp rows,
// 60 daily and 50 milestone rows; XML tables of matching size.
struct World {
  // Both paths end in a slash because file names are appended to them by plain concatenation.
  std::string root, writable;
  World() {
    // The process id in the folder name keeps two runs at the same time from writing into each
    // other's files.
    const std::string base = std::filesystem::temp_directory_path() / ("zyn_bench_tables_" + std::to_string(::getpid()));
    root = base + "/root/";
    writable = base + "/writable/";
    std::ostringstream hero, skill, weapon, armor, horse, ornament, cons, part, fate, level, altar, exp, daily, task;
    // The first column runs from 1 to 200, the range the look-ups draw from. The value 1000 + i
    // near the end of a row is the first column of the skill row with the same i, so the two loops
    // must keep the same range.
    for (int i = 0; i < 200; ++i) hero << i + 1 << ' ' << 2 + i % 5 << " 0 900 100 120 60 10 1 2 1 " << 1000 + i << " 0\n";
    for (int i = 0; i < 200; ++i) skill << 1000 + i << ' ' << 2 + i % 5 << " 7002 5 0.5 10\n";
    // Each table has a thousand of its own (2000 to 2099, 3000 to 3099 and so on), so no
    // identifier occurs in two of them.
    for (int i = 0; i < 100; ++i) {
      weapon << 2000 + i << ' ' << 2 + i % 5 << " 40 0 2.5 300\n";
      armor << 3000 + i << ' ' << 2 + i % 5 << " 40 0 2.5 300\n";
      horse << 4000 + i << ' ' << 2 + i % 5 << " 40 0 2.5 300\n";
      ornament << 5000 + i << ' ' << 2 + i % 5 << " 40 0 2.5 300\n";
      cons << 6000 + i << ' ' << 1 + i % 25 << " 0 100 5 0\n";
    }
    // Four rows in a row share one value of 1000 + i / 4: i = 0 to 3 give 1000, and i = 69 gives
    // 1017, still within the skill rows.
    for (int i = 0; i < 70; ++i) part << 9000 + i << " 0 4 " << 1000 + i / 4 << ' ' << i << '\n';
    // The last two numbers point two and three rows ahead and wrap around to stay within 1 to 200:
    // row 1 names 3 and 4, row 199 names 1 and 2.
    for (int i = 0; i < 200; ++i) fate << i + 1 << ' ' << i + 1 << ' ' << i + 1 << " 0 2 10 " << (i + 2) % 200 + 1 << ',' << (i + 3) % 200 + 1 << '\n';
    // Chapters are a hundred apart and their stages follow directly: c = 2 gives chapter 201 with
    // stages 202 to 206.
    for (int c = 0; c < 30; ++c) {
      level << "chapter " << 100 * c + 1 << '\n';
      for (int k = 0; k < 5; ++k) level << "stage " << 100 * c + 2 + k << ' ' << k + 1 << " 20 100 5 2001,6001 8001,8002 1\n";
    }
    for (int i = 0; i < 300; ++i) altar << i << ' ' << 100 * (i + 1) << '\n';
    for (int i = 0; i < 600; ++i) exp << i + 1 << ' ' << 10 + i << '\n';
    for (int i = 0; i < 60; ++i) daily << 30001 + i << " 1 21002:10,6001:1\n";
    for (int i = 0; i < 50; ++i) task << 31001 + i << " 1 21001:500\n";
    // File name, then the kind of source text, then the text. The kind picks the compiler's
    // format, so several files may share one: the four equipment tables are all equip, altar and
    // exp are pair, daily and task are reward.
    const std::pair<const char*, std::pair<const char*, std::string>> files[] = {
        {"hero", {"hero", hero.str()}},           {"skill", {"skill", skill.str()}},
        {"weapon", {"equip", weapon.str()}},      {"armor", {"equip", armor.str()}},
        {"horse", {"equip", horse.str()}},        {"ornament", {"equip", ornament.str()}},
        {"level", {"level", level.str()}},        {"partskill", {"partskill", part.str()}},
        {"fate", {"fate", fate.str()}},           {"consumables", {"consumables", cons.str()}},
        {"altar", {"pair", altar.str()}},         {"exp", {"pair", exp.str()}},
        {"daily", {"reward", daily.str()}},       {"task", {"reward", task.str()}}};
    for (const auto& [name, src] : files) write(root + "res/" + name + ".bin", compile(src.first, src.second));
    std::ostringstream res, pos, heroExp, rank, vip, lib, names, words;
    res << "<rows>";
    pos << "<rows>";
    for (int i = 1; i < 1300; ++i) res << "<row type=\"" << i << "\" img_s=\"s" << i << ".png\" img_l=\"l" << i << ".png\"/>";
    for (int i = 1; i <= 200; ++i) pos << "<row type=\"" << i << "\" x=\"3\" y=\"4\" s=\"90\"/>";
    res << "</rows>";
    pos << "</rows>";
    heroExp << "<rows>";
    for (int i = 1; i <= 180; ++i) heroExp << "<row level=\"" << i << "\" exp=\"" << i * 100 << "\" to_next_level=\"100\"/>";
    heroExp << "</rows>";
    rank << "<rows>";
    // The ranges include both ends and touch without gap or overlap: 0 to 9, 10 to 19, up to 490
    // to 499.
    for (int i = 0; i < 50; ++i) rank << "<row min=\"" << i * 10 << "\" max=\"" << i * 10 + 9 << "\" score=\"5\"/>";
    rank << "</rows>";
    for (int i = 0; i < 110; ++i) vip << "<vip level=\"" << i << "\" money=\"" << i * 10 << "\"/>";
    lib << "<rows>";
    for (int i = 0; i < 20; ++i) lib << "<row type=\"" << 6000 + i << "\"><i type=\"2001\" num=\"1\"/><i type=\"21002\" num=\"5\"/></row>";
    lib << "</rows>";
    names << "<rows>";
    for (int i = 0; i < 60; ++i) names << "<row id=\"" << 30001 + i << "\" name=\"rw.png\"/>";
    names << "</rows>";
    words << "<rows>";
    for (int i = 0; i < 30; ++i) words << "<row val=\"word" << i << "\"/>";
    words << "</rows>";
    // One position text serves three of these files and one level text serves two, so a change to
    // either reaches all files that use it.
    const std::pair<const char*, std::string> xml[] = {
        {"res.xml", res.str()},       {"hero_position.xml", pos.str()},  {"hero_half_pos.xml", pos.str()},
        {"hero_fight_position.xml", pos.str()}, {"hero_exp.xml", heroExp.str()}, {"skill_book.xml", heroExp.str()},
        {"rank_score.xml", rank.str()}, {"vip.xml", vip.str()},          {"gifts.xml", lib.str()},
        {"task_daily_name.xml", names.str()}, {"illegal_str.xml", words.str()},
        {"weijiao_rule.xml", "<rows><row type=\"5\"><i rank=\"1\" coin=\"5\" yuanbao=\"1\"/></row></rows>"},
        {"levelspostion.xml", "<rows><row type=\"0\"><i id=\"1\" posx=\"5\" posy=\"6\"/></row></rows>"}};
    for (const auto& [name, text] : xml) write(root + "res/xml/" + name, text);
    engine::setLogToStderr(false);
    // The roots are set once all files are in place; the data manager reads through them, so a
    // World must exist before it is created.
    engine::FileUtils::instance().setResourceRoot(root);
    engine::FileUtils::instance().setWritablePath(writable);
  }
  // The root ends in a slash, so the first parent_path only strips that slash and the second
  // reaches the base folder: base/root/ becomes base/root, then base. Removing the base takes the
  // writable folder along with it.
  ~World() { std::filesystem::remove_all(std::filesystem::path(root).parent_path().parent_path()); }
};

// Built on the first call and destroyed at program exit, so the folder outlasts every benchmark
// and the tables are written once.
World& world() {
  static World w;
  return w;
}

// Creating the data manager: copies (after the first run the copies exist) and reads all fourteen
// tables, then loads the thirteen XML tables.
void BM_LoadAllTables(benchmark::State& state) {
  // Called for its effect, before the loop, so that writing the files is not timed.
  world();
  for (auto _ : state) {
    CDataManager::Create();
    benchmark::DoNotOptimize(CDataManager::Instance()->GetHeroNum());
    // Destroying the manager is part of the timed round, and it makes the next Create start anew.
    CDataManager::Destory();
  }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

void BM_LookupById(benchmark::State& state) {
  world();
  CDataManager::Create();
  CDataManager* data = CDataManager::Instance();
  // A fixed seed gives the same sequence of identifiers in each run, which keeps runs comparable.
  std::mt19937 rng(7);
  // Both ends are included and match the hero rows; GetHero's result is used below without a
  // check, so the range must not go beyond them.
  std::uniform_int_distribution<int> pick(1, 200);
  int sum = 0;
  for (auto _ : state) {
    // The draw happens inside the timed loop, so its small cost is part of the result.
    const int id = pick(rng);
    // Three look-ups a round. The offset 999 maps identifiers 1 to 200 onto the skill rows 1000 to
    // 1199.
    sum += data->GetHero(id)->star + data->GetStartById(999 + id) + static_cast<int>(data->GetNameByID(id).size());
  }
  // The sum has no other reader; this keeps the compiler from dropping the look-ups.
  benchmark::DoNotOptimize(sum);
  CDataManager::Destory();
}
BENCHMARK(BM_LookupById);

}  // namespace
