// A login-sized set of replies (200 heroes, 500 equipment pieces, 300 skills, 100 consumables):
// the client's full dispatch (decode, record building, keys) against bare protocol decoding of the
// same bytes. The ratio of the two is the dispatch overhead.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "core/Net/Client.h"
#include "core/Net/DataContainer.h"
#include "core/Record/CDataManager.h"
#include "core/Record/PlayerRecord.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "protobuf/MessageCodec.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"

namespace {

// Four serialized envelopes, in the order 109, 111, 112, 701. They are built once and only read
// afterwards, so both benchmarks work on identical bytes.
struct LoginSet {
  std::vector<std::string> envelopes;
  LoginSet() {
    const int heroes[] = {1, 3, 6, 9, 12, 28, 41, 42, 43, 45};
    game::m_cards_index cards;
    for (int i = 0; i < 200; ++i) {
      game::Card* c = cards.add_cards();
      c->set_id("card-" + std::to_string(i));
      // Ten card types over 200 cards: each type comes twenty times, under different ids.
      c->set_card_type(heroes[i % 10]);
      c->set_level(1 + i % 30);
      c->set_exp(i * 10);
      // The first eight cards get the places 1 to 8 and the others 0.
      c->set_position(i < 8 ? i + 1 : 0);
      c->set_orderable(i < 8 ? i + 1 : 0);
      c->set_attack(i % 7);
      c->set_defense(i % 5);
      c->set_blood(i % 11);
      c->set_force(i % 3);
      c->set_stage(1);
      c->set_skill_level(1);
      c->set_skill_exp(0);
      c->set_potential(0);
    }
    add(109, cards);
    game::m_equips_index equips;
    const int kinds[] = {2001, 3001, 4001, 5001};
    for (int i = 0; i < 500; ++i) {
      game::Equip* e = equips.add_equips();
      e->set_id("equip-" + std::to_string(i));
      // Since i % 8 also fixes i % 4, the 500 pieces have eight distinct types, two of each kind:
      // i = 1 gives 3001 + 1 = 3002 and i = 5 gives 3001 + 5 = 3006.
      e->set_equip_type(kinds[i % 4] + i % 8);
      e->set_level(1 + i % 20);
      e->set_position(i < 32 ? i + 1 : 0);
      e->set_value(0);
    }
    add(111, equips);
    game::m_skills_index skills;
    for (int i = 0; i < 300; ++i) {
      game::Skill* s = skills.add_skills();
      s->set_id("skill-" + std::to_string(i));
      s->set_skill_type(1001 + i % 20);
      s->set_level(1 + i % 10);
      s->set_position(0);
      s->set_exp(0);
    }
    add(112, skills);
    game::m_props_index props;
    const int consumables[] = {6001, 6014, 6019, 6068, 6069, 6071, 6084, 6092, 6093, 6094};
    for (int i = 0; i < 100; ++i) {
      game::Prop* p = props.add_props();
      p->set_id("prop-" + std::to_string(i));
      p->set_prop_type(consumables[i % 10]);
      p->set_num(1 + i);
    }
    add(701, props);
  }
  // Serializes twice: the reply becomes the data field of an envelope, and the envelope becomes
  // the stored bytes. A reader must therefore decode the envelope first, then choose the payload's
  // type by its id.
  void add(int id, const google::protobuf::MessageLite& reply) {
    game::m_message m;
    m.set_id(id);
    m.set_data(reply.SerializeAsString());
    envelopes.push_back(m.SerializeAsString());
  }
};

// The set is built on the first call and kept for the process. Both benchmarks call this before
// their loops, so building it is not timed.
const LoginSet& loginSet() {
  static const LoginSet set;
  return set;
}

void setUp() {
  // The library may call a benchmark function several times while it settles the iteration count;
  // the static initializer makes the set-up run once all the same.
  static bool done = [] {
    engine::setLogToStderr(false);
    engine::FileUtils::instance().setResourceRoot(std::string(ZYN_BENCH_BUILD_DIR) + "/");
    engine::FileUtils::instance().setWritablePath("/tmp/");
    // Missing resources are only reported here; the set-up goes on and the data manager is created
    // regardless.
    if (!engine::FileUtils::instance().isFileExist("res/hero.bin")) std::fprintf(stderr, "resources not built\n");
    CDataManager::Create();
    return true;
  }();
  (void)done;
}

// Decodes one reply's payload; false when it is not a T.
template <class T>
bool decodeAs(const std::string& data) {
  // A fresh message for each call, so the allocations of its fields are part of the measured cost.
  T r;
  const bool ok = MessageCodec::decode(data, r);
  benchmark::DoNotOptimize(r);
  return ok;
}

// The bare protocol decoding of the whole set; false when a reply does not decode.
bool decodeAll(const LoginSet& set) {
  // A failure is remembered instead of ending the loop, so a pass tries every envelope whatever
  // happens to an earlier one.
  bool ok = true;
  for (const std::string& bytes : set.envelopes) {
    game::m_message m;
    if (!MessageCodec::decode(bytes, m)) ok = false;
    bool decoded = false;
    switch (m.id()) {
      case 109: decoded = decodeAs<game::m_cards_index>(m.data()); break;
      case 111: decoded = decodeAs<game::m_equips_index>(m.data()); break;
      case 112: decoded = decodeAs<game::m_skills_index>(m.data()); break;
      // Any id not named above is decoded as props; in this set that is 701 alone. A new reply
      // added to the set needs a case of its own.
      default: decoded = decodeAs<game::m_props_index>(m.data()); break;
    }
    if (!decoded) ok = false;
  }
  return ok;
}

// Used around the dispatch and the bare decoding alike, so that their ratio compares the same kind
// of time.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A failed round only sets a flag; the error is reported once the loop has ended, which keeps the
// report out of the timed part.
void BM_BareDecoding(benchmark::State& state) {
  const LoginSet& set = loginSet();
  bool failed = false;
  for (auto _ : state)
    if (!decodeAll(set)) failed = true;
  if (failed) state.SkipWithError("a reply of the login set did not decode");
}
BENCHMARK(BM_BareDecoding)->Unit(benchmark::kMicrosecond);

// The full dispatch; `over_bare_decoding` is its CPU time over that of decoding the same bytes bare,
// measured round by round in the same run.
void BM_Dispatch(benchmark::State& state) {
  // The data manager is created here, before the client is given any reply.
  setUp();
  const LoginSet& set = loginSet();
  Client* client = Client::getInstance();
  double dispatchCpu = 0, bareCpu = 0;
  bool failed = false;
  for (auto _ : state) {
    const double start = cpuSeconds();
    for (const std::string& bytes : set.envelopes)
      if (!client->parseMessageBytes(bytes)) failed = true;
    dispatchCpu += cpuSeconds() - start;
    // The reset and the bare decoding stay out of the benchmark's reported time. The bare pass is
    // measured by its own clock readings instead, so the pause does not affect the ratio.
    state.PauseTiming();
    PlayerRecord::destroyInstance();  // the next round starts from an empty record, as a login does
    const double bareStart = cpuSeconds();
    if (!decodeAll(set)) failed = true;
    bareCpu += cpuSeconds() - bareStart;
    state.ResumeTiming();
  }
  // With 6 ms of dispatch against 2 ms of bare decoding the counter reads 3. If the clock saw no
  // time pass in the bare decoding, the counter is left out rather than divided by zero.
  if (bareCpu > 0) state.counters["over_bare_decoding"] = dispatchCpu / bareCpu;
  DataContainer::purge();
  if (failed) state.SkipWithError("a reply of the login set did not decode");
}
BENCHMARK(BM_Dispatch)->Unit(benchmark::kMicrosecond);

}  // namespace
