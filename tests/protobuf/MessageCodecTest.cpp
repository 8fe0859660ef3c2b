/*
 * Checks MessageCodec::decode on generated protobuf messages. Input is built with setters or
 * written by hand as wire bytes, then decoded and compared with what went in. Decoding succeeds
 * only when the whole input parses and the required fields are present at every depth; after a
 * failure the target is empty. Other tests pin down what happens to unknown fields, defaults,
 * arbitrary bytes in strings, packed integers and input cut short.
 */
#include "protobuf/MessageCodec.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "protobuf/common.pb.h"
#include "protobuf/game.pb.h"
#include "protobuf/login.pb.h"
#include "protobuf/notify.pb.h"

namespace {

using google::protobuf::Message;
using google::protobuf::util::MessageDifferencer;

// Lines that reached the engine's log while the object lived.
class LogCapture {
 public:
  // The listener keeps this object's address, so a capture must not be copied or moved. As lines
  // is declared before id_, it already exists when the listener is registered.
  LogCapture() : id_(engine::addLogListener([this](const std::string& l) { lines.push_back(l); })) {}
  ~LogCapture() { engine::removeLogListener(id_); }
  std::vector<std::string> lines;

 private:
  int id_;
};

// A complete report that the tests embed in larger messages and then damage by clearing one field.
// Its hit has no blood, which decoding accepts because that field is optional.
game::BattleReport smallReport() {
  game::BattleReport report;
  auto* attack = report.mutable_attack();
  attack->set_renown(50);
  // Six bytes of non-ASCII text, so the round trip covers more than plain letters.
  attack->set_name("\xe7\x8e\xa9\xe5\xae\xb6");
  auto* soldier = attack->add_soldiers();
  soldier->set_card_type(12);
  soldier->set_position(0);
  soldier->set_blood(900);
  soldier->set_force(80);
  soldier->add_skills(1003);
  soldier->add_skills(1010);
  report.mutable_defense()->set_renown(0);
  report.mutable_defense()->set_name("npc");
  auto* event = report.add_rounds()->add_events();
  event->set_position(0);
  event->set_skill_type(0);
  auto* hit = event->add_fights();
  hit->set_position(1);
  hit->set_damage(120);
  return report;
}

TEST(MessageCodec, RoundTripOneMessageOfEachFile) {
  game::s_message frame;  // notify.proto
  frame.set_id(6000);
  game::m_notifies notices;
  auto* n = notices.add_notifies();
  n->set_notify_type(3);
  n->set_seconds(0);
  n->set_num(-7);  // negative int32: ten-byte varint
  // The inner message travels as plain bytes in the data field. Decoding the frame does not decode
  // what is inside it.
  frame.set_data(notices.SerializeAsString());

  game::m_servers servers;  // login.proto
  servers.set_version("1.0.2");
  auto* s = servers.add_servers();
  s->set_id("s1");
  s->set_url("http://127.0.0.1:8080");
  s->set_power(100);
  s->set_name("One");

  game::m_tasks_create task;  // game.proto
  auto* gift = task.add_gifts();
  gift->set_gift_type(21001);
  gift->set_num(300);
  task.mutable_battle()->set_rank(3);
  *task.mutable_battle()->mutable_report() = smallReport();

  game::m_message envelope;  // common.proto
  envelope.set_id(601);
  envelope.set_data(task.SerializeAsString());
  auto* present = envelope.add_presents();
  present->set_gift_type(23001);
  present->set_level(2);
  present->set_num(50);
  present->set_id("r-1");

  // The cases share only the base class, so New() below supplies an empty message of the matching
  // concrete type.
  const Message* cases[] = {&frame, &servers, &task, &envelope};
  for (const Message* original : cases) {
    SCOPED_TRACE(original->GetTypeName());
    const std::string bytes = original->SerializeAsString();
    std::unique_ptr<Message> decoded(original->New());
    ASSERT_TRUE(MessageCodec::decode(bytes, *decoded));
    // The comparison covers field values and which fields are set; the one after it also requires
    // the encoded bytes to come out the same.
    EXPECT_TRUE(MessageDifferencer::Equals(*original, *decoded));
    EXPECT_EQ(decoded->SerializeAsString(), bytes);
  }
}

TEST(MessageCodec, MissingRequiredFieldAtAnyDepthFailsTheWholeDecode) {
  // Both members are functions, so each case builds its input and target only when its turn comes.
  // The target is allocated with new, and the loop's unique_ptr takes ownership of it.
  struct Case {
    const char* what;
    std::function<std::string()> bytes;
    std::function<Message*()> target;
  };
  // Encodes four cards and leaves card_type out of the one at brokenIndex, counted from 0: 2
  // damages the third card. With -1 no index matches and the list stays whole.
  auto cards = [](int brokenIndex) {
    game::m_cards_index list;
    for (int i = 0; i < 4; ++i) {
      auto* c = list.add_cards();
      c->set_id("c" + std::to_string(i));
      c->set_level(1), c->set_exp(0), c->set_card_type(10 + i), c->set_position(i), c->set_orderable(i);
      c->set_attack(0), c->set_defense(0), c->set_blood(0), c->set_force(0), c->set_stage(1);
      c->set_skill_level(1), c->set_skill_exp(1.0f), c->set_potential(0);
      if (i == brokenIndex) c->clear_card_type();
    }
    // Partial serialization writes the list even though a required field is missing.
    return list.SerializePartialAsString();
  };
  const std::vector<Case> cases = {
      {"third card without card_type", [&] { return cards(2); }, [] { return new game::m_cards_index; }},
      {"hit without damage inside a stage fight",
       [] {
         game::m_tasks_create t;
         auto* report = t.mutable_battle()->mutable_report();
         *report = smallReport();
         // The gap lies deep down, in a hit within an event, round, report and battle, yet the
         // outermost decode has to notice it.
         report->mutable_rounds(0)->mutable_events(0)->mutable_fights(0)->clear_damage();
         return t.SerializePartialAsString();
       },
       [] { return new game::m_tasks_create; }},
      {"team without name in an arena fight",
       [] {
         game::m_ranks_create r;
         r.set_rank(1);
         *r.mutable_report() = smallReport();
         r.mutable_report()->mutable_defense()->clear_name();
         return r.SerializePartialAsString();
       },
       [] { return new game::m_ranks_create; }},
      {"present without gift_type",
       [] {
         game::m_message m;
         m.set_id(104);
         // An empty value that was set still counts as present, so data is not what makes this
         // case fail.
         m.set_data("");
         m.add_presents()->set_gift_type(21002);
         // The first present is complete and only this second one lacks its type, so checking just
         // the first element would not be enough.
         m.add_presents()->set_num(5);
         return m.SerializePartialAsString();
       },
       [] { return new game::m_message; }},
      {"push notice without seconds",
       [] {
         game::m_notifies m;
         auto* a = m.add_notifies();
         a->set_notify_type(1), a->set_seconds(0);
         m.add_notifies()->set_notify_type(2);
         return m.SerializePartialAsString();
       },
       [] { return new game::m_notifies; }},
      {"session record without token",
       [] {
         game::m_sessions_create s;
         // Sets the required fields other than token, so that token is the only reason for the
         // failure.
         s.set_id("p"), s.set_name("n"), s.set_newbie_step(0), s.set_level(1), s.set_exp(0), s.set_silver(0);
         s.set_gold(0), s.set_strength(30), s.set_combat(12), s.set_vip(0), s.set_renown(0);
         s.set_task_type(0), s.set_rank(0);
         return s.SerializePartialAsString();
       },
       [] { return new game::m_sessions_create; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<Message> out(c.target());
    EXPECT_FALSE(MessageCodec::decode(c.bytes(), *out));
    // A size of 0 means that no field is set, not even those that parsed before the fault was
    // found.
    EXPECT_EQ(out->ByteSizeLong(), 0u) << "a failed decode leaves nothing behind";
  }
  game::m_cards_index whole;
  // The same builder without a gap decodes, which shows that the missing card_type alone made the
  // first case fail.
  EXPECT_TRUE(MessageCodec::decode(cards(-1), whole));
  EXPECT_EQ(whole.cards_size(), 4);
}

TEST(MessageCodec, EmptyBytesDecodeOnlyWhenNothingIsRequired) {
  game::m_notifies notices;
  game::m_tasks_create task;
  game::Battle battle;
  game::m_renowns_index renowns;
  EXPECT_TRUE(MessageCodec::decode(std::string(), notices));
  EXPECT_TRUE(MessageCodec::decode(std::string(), task));
  EXPECT_TRUE(MessageCodec::decode(std::string(), battle));
  // A null pointer is accepted together with length 0.
  EXPECT_TRUE(MessageCodec::decode(nullptr, 0, renowns));
  // Reading through submessages that were not received yields default values, so callers need no
  // presence check just to read.
  EXPECT_EQ(task.battle().rank(), 0);
  EXPECT_EQ(task.battle().report().rounds_size(), 0);

  game::m_message envelope;
  game::m_error error;
  game::CNotify notice;
  game::m_users_websocket socket;
  game::m_tasks_index tasks;
  // The element type is spelled out because the pointers have different types, from which none
  // could be deduced.
  for (Message* m : std::initializer_list<Message*>{&envelope, &error, &notice, &socket, &tasks}) {
    EXPECT_FALSE(MessageCodec::decode(std::string(), *m)) << m->GetTypeName();
  }
}

TEST(MessageCodec, UnknownFieldsSurviveReencoding) {
  game::Skill skill;
  skill.set_id("sk"), skill.set_level(2), skill.set_skill_type(1004), skill.set_position(0), skill.set_exp(12.5f);
  // Field 5 (not declared by Skill) as a varint, field 99 as length-delimited bytes.
  const std::string extra = std::string("\x28\x07", 2) + std::string("\x9a\x06\x03" "a\xffz", 6);
  // A tag is the field number times 8 plus the wire type: 5 * 8 + 0 = 0x28, and 99 * 8 + 2 = 794,
  // written as the varint 9a 06. The unknown fields go at the end because serialization writes
  // them after the known ones, and the byte comparison depends on that order.
  const std::string bytes = skill.SerializeAsString() + extra;

  game::Skill decoded;
  ASSERT_TRUE(MessageCodec::decode(bytes, decoded));
  EXPECT_FLOAT_EQ(decoded.exp(), 12.5f);
  EXPECT_EQ(decoded.GetReflection()->GetUnknownFields(decoded).field_count(), 2);
  EXPECT_EQ(decoded.SerializeAsString(), bytes);

  game::Skill copy;
  // Copying a message carries its unknown fields along too.
  copy.CopyFrom(decoded);
  EXPECT_EQ(copy.SerializeAsString(), bytes);
}

TEST(MessageCodec, OmittedRewardFieldsReadTheirDefaults) {
  game::Gift gift;
  // Tag 0x10 is field 2 as a varint. The value's seven-bit groups come lowest first: 0x55 + 0x24 *
  // 128 + 1 * 16384 = 85 + 4608 + 16384 = 21077.
  ASSERT_TRUE(MessageCodec::decode(std::string("\x10\xd5\xa4\x01", 4), gift));  // gift_type 21077 only
  EXPECT_EQ(gift.gift_type(), 21077);
  EXPECT_EQ(gift.num(), 1);
  EXPECT_EQ(gift.level(), 1);
  EXPECT_EQ(gift.id(), "");
  // The getter returns 1 although nothing was received; only has_num() tells a default from a 1
  // that was sent.
  EXPECT_FALSE(gift.has_num());

  game::CardGift card;
  ASSERT_TRUE(MessageCodec::decode(std::string("\x10\x0c", 2), card));  // card_type 12 only
  EXPECT_EQ(card.card_type(), 12);
  EXPECT_TRUE(card.ghost());
  EXPECT_EQ(card.num(), 1);
  EXPECT_EQ(card.level(), 1);
  EXPECT_EQ(card.id(), "");

  game::m_error error;
  // Field 1 is 1. Field 2 is a3 47, which is 35 + 71 * 128 = 9123.
  ASSERT_TRUE(MessageCodec::decode(std::string("\x08\x01\x10\xa3\x47", 5), error));  // no reason
  EXPECT_EQ(error.error_code(), 9123);
  EXPECT_EQ(error.reason(), "");
}

TEST(MessageCodec, StringFieldsCarryArbitraryBytesSilently) {
  static const char kRaw[] = "\xff\xfe\x00\x80\xc3\x28 tail \xed\xa0\x80";
  // The explicit length keeps the zero byte in the middle, where a plain C string would end, and
  // the -1 drops only the closing terminator.
  const std::string raw(kRaw, sizeof kRaw - 1);
  game::m_message envelope;
  envelope.set_id(9999);
  envelope.set_data(raw);
  game::Notice notice;
  notice.set_id(1), notice.set_type(3), notice.set_name(raw);
  notice.add_items("\xc0\xaf");

  LogCapture log;
  // Capturing covers encoding as well as decoding, since either could complain about text that is
  // not valid UTF-8. The results are kept in variables and asserted after the capture ends,
  // because a fatal assertion in between would return with stderr still redirected.
  testing::internal::CaptureStderr();
  const std::string envelopeBytes = envelope.SerializeAsString();
  const std::string noticeBytes = notice.SerializeAsString();
  game::m_message decodedEnvelope;
  game::Notice decodedNotice;
  const bool envelopeOk = MessageCodec::decode(envelopeBytes, decodedEnvelope);
  const bool noticeOk = MessageCodec::decode(noticeBytes, decodedNotice);
  const std::string printed = testing::internal::GetCapturedStderr();

  ASSERT_TRUE(envelopeOk);
  ASSERT_TRUE(noticeOk);
  EXPECT_EQ(decodedEnvelope.data(), raw);
  EXPECT_EQ(decodedNotice.name(), raw);
  EXPECT_EQ(decodedNotice.items(0), "\xc0\xaf");
  EXPECT_EQ(printed, "");
  EXPECT_TRUE(log.lines.empty());
}

TEST(MessageCodec, RepeatedIntegersReadPackedAndUnpacked) {
  // fates = [1, 300, -1]
  const std::string neg("\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", 10);
  // Unpacked, each element has its own tag 08. The bytes ac 02 are 44 + 2 * 128 = 300, and -1
  // takes ten bytes because a negative int32 is widened to 64 bits.
  const std::string unpacked = std::string("\x08\x01\x08\xac\x02\x08", 6) + neg;
  // Tag 0a is the same field 1 as one length-delimited block of 0x0d = 13 bytes: 1 + 2 + 10 for
  // the three values.
  const std::string packed = std::string("\x0a\x0d\x01\xac\x02", 5) + neg;
  // A packed block of three bytes holds 1 and 300, and -1 follows as a single element; a reader
  // has to join both forms in order.
  const std::string mixed = std::string("\x0a\x03\x01\xac\x02\x08", 6) + neg;
  for (const std::string& bytes : {unpacked, packed, mixed}) {
    game::CardFate fate;
    ASSERT_TRUE(MessageCodec::decode(bytes, fate));
    ASSERT_EQ(fate.fates_size(), 3);
    EXPECT_EQ(fate.fates(0), 1);
    EXPECT_EQ(fate.fates(1), 300);
    EXPECT_EQ(fate.fates(2), -1);
    EXPECT_EQ(fate.SerializeAsString(), unpacked) << "written back unpacked";
  }
}

TEST(MessageCodec, TruncatedInputFailsUnlessCutBetweenCompleteFields) {
  game::m_message envelope;
  // Holds the encoded size after each complete field: nothing, id, id and data, then one more
  // entry for each present. Fields must be set in the order in which they are encoded, or these
  // sizes would not be real cut positions.
  std::vector<size_t> boundaries{0};
  envelope.set_id(1003);
  boundaries.push_back(envelope.ByteSizeLong());
  game::m_ranks_create fight;
  fight.set_rank(-2);
  *fight.mutable_report() = smallReport();
  envelope.set_data(fight.SerializeAsString());
  boundaries.push_back(envelope.ByteSizeLong());
  for (int i = 0; i < 2; ++i) {
    auto* g = envelope.add_presents();
    g->set_gift_type(21002), g->set_num(5 + i), g->set_id("g");
    boundaries.push_back(envelope.ByteSizeLong());
  }
  const std::string bytes = envelope.SerializeAsString();
  // Confirms that the last recorded size is the whole message before the positions are relied on.
  ASSERT_EQ(bytes.size(), boundaries.back());

  // Tries each proper prefix, one byte at a time; empty input and the full message are not part of
  // this loop.
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    game::m_message out;
    const bool ok = MessageCodec::decode(bytes.substr(0, cut), out);
    // Decodable prefixes end after a complete field, and only once id and data are both present.
    const bool atBoundary = std::find(boundaries.begin(), boundaries.end(), cut) != boundaries.end();
    // boundaries[2] is the first size with both required fields. A cut at boundaries[1] also ends
    // a complete field but leaves data missing, so it must fail. Later cuts at a boundary merely
    // lose presents.
    EXPECT_EQ(ok, atBoundary && cut >= boundaries[2]) << "cut at " << cut;
  }
}

}  // namespace
