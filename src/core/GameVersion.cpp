// Keeps the game library non-empty while its folders fill.
namespace game_build {
const char* version() { return "0"; }
}
