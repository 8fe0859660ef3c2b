#pragma once
// The error codes of the server's error reply (envelope 9999). The client shows the string-table
// text "AA_<code>" for each (res-src/strings/server.txt); codes 9991 (session over: log in again)
// and 9993 (too many attempts) have their own handling on the client.

namespace zyn_server {
namespace error_code {

constexpr int kNotServed = 9002;     // no such request
constexpr int kBadForm = 9003;       // the form could not be read, or a field is missing or wrong
constexpr int kServerFault = 9004;   // the world could not be read or written
constexpr int kNotOwned = 9005;      // the item, hero or record named is not the player's
constexpr int kNotAllowed = 9006;    // the rules refuse it now (level, stage, limit reached)
constexpr int kSessionOver = 9991;   // unknown token, wrong cookie or signature: log in again
constexpr int kTooMany = 9993;       // too many attempts lately (trial logins, wrong passwords): wait
constexpr int kBadName = 9010;       // a name that is too short, too long or holds a refused word
constexpr int kNameTaken = 9011;     // a name another player has
constexpr int kBadLogin = 9012;      // a channel token that was not issued to this user
constexpr int kCodeUsed = 9013;      // a gift or invitation code that is unknown or already used
constexpr int kNoSilver = 9900;      // not enough silver
constexpr int kNoGold = 9164;        // not enough gold
constexpr int kLevelCap = 9051;      // the equipment's level cap
constexpr int kNoStrength = 9014;    // not enough strength
constexpr int kNothingToClaim = 9015;  // a reward that is not reached yet or already claimed

}  // namespace error_code
}  // namespace zyn_server
