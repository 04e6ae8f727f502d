#pragma once
// The settings file "radio_config.cfg": INI text with one section MAIN. The reader and
// writer work on the file's bytes; the two file helpers read it whole and replace it
// whole.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace settings {

inline constexpr char kFileName[] = "radio_config.cfg";
inline constexpr std::string_view kSection = "MAIN";

enum class Key {
  StartTray,
  PlayLast,
  Volume,
  Last,
  Device,
  TitleBalloons,
  SplitByTitle,
  TimeShiftMinutes,
  Levelling,
  LevelTarget
};

struct KeyInfo {
  Key key;
  std::string_view name;
  std::int32_t defaultValue;
};

// Every key of the file with its default, in the order start-up reads them.
inline constexpr std::array<KeyInfo, 10> kKeys{{
    {Key::StartTray, "StartTray", 0},
    {Key::PlayLast, "PlayLast", 0},
    {Key::Volume, "VOLUME", 48},
    {Key::Last, "LAST", 0},
    {Key::Device, "Device", 0},
    {Key::TitleBalloons, "TitleBalloons", 1},
    {Key::SplitByTitle, "SplitByTitle", 0},
    {Key::TimeShiftMinutes, "TimeShiftMinutes", 30},
    {Key::Levelling, "Levelling", 0},
    {Key::LevelTarget, "LevelTarget", -18},
}};

// How much of a station the player keeps to pause and go back in, in minutes.
inline constexpr std::int32_t kFewestTimeShiftMinutes = 1;
inline constexpr std::int32_t kMostTimeShiftMinutes = 240;
// The loudness the levelling aims at, in LUFS.
inline constexpr std::int32_t kQuietestLevelTarget = -30;
inline constexpr std::int32_t kLoudestLevelTarget = -10;

const KeyInfo& Info(Key key);

// What start-up takes from the file.
struct StartupSettings {
  bool startTray = false;
  std::uint8_t playLast = 0;  // low 8 bits of the value
  std::uint8_t volume = 48;   // low 8 bits of the value
  std::int32_t last = 0;
  // The output device of the last run; empty when the file has no usable "Device",
  // so that a first start keeps the default output instead of the no-sound device.
  std::optional<std::int32_t> device;
  // New titles are announced at the tray icon unless the file says 0.
  bool titleBalloons = true;
  // "TitleSearch": the web address that looks a title up, "%s" standing for it; empty
  // when the file names none. Set by hand; never written.
  std::string titleSearch;
  // "DirectoryServers": the station directory's servers, comma-separated https
  // addresses, in place of the directory's own list; empty when the file names none.
  // Set by hand; never written.
  std::string directoryServers;
  // A recording makes a new file at each title when the file says 1.
  bool splitByTitle = false;
  // "TimeShiftMinutes": how much of the station playing is kept, within
  // kFewestTimeShiftMinutes..kMostTimeShiftMinutes. Set by hand; never written.
  std::int32_t timeShiftMinutes = 30;
  // The loudness of every station is levelled when the file says 1 ("Levelling").
  bool levelling = false;
  // "LevelTarget": the loudness it aims at in LUFS, within kQuietestLevelTarget..
  // kLoudestLevelTarget. Set by hand; never written.
  std::int32_t levelTarget = -18;
  // "RecordFolder": where recordings go; empty when the file names none (the user's
  // music folder then). Set by hand; never written.
  std::string recordFolder;
};

// The value of key in section, both names matched without regard to case: the text
// after the first '=', blanks at both ends removed, then one enclosing pair of double
// or single quotes. nullopt when the section or the key is missing.
std::optional<std::string> FindValue(std::string_view text, std::string_view section, std::string_view key);

// Optional leading blanks, an optional sign, then decimal digits within the signed
// 32-bit range, or 1 to 8 hexadecimal digits after "$", "x", "X", "0x" or "0X" giving
// the 32-bit pattern. nullopt for anything else.
std::optional<std::int32_t> ParseInteger(std::string_view value);

// The key's integer, or its default when missing or not an integer.
std::int32_t ReadInteger(std::string_view text, Key key);

StartupSettings ParseStartupSettings(std::string_view text);

// The text with key set to value in decimal: replaced in its line when the key is in
// the section, else added at the end of the section, else added with a new section at
// the end. Every other line is kept byte for byte; new lines end in CR LF.
std::string WithInteger(std::string_view text, Key key, std::int32_t value);

// The text after writing VOLUME, LAST and Device, in this order.
std::string WithShutdownSettings(std::string_view text, std::int32_t volume, std::int32_t last, std::int32_t device);

// Reading never fails: a file that cannot be read gives the defaults. Start-up reads
// the file once, so this is also where the temporary files of a write that was killed
// half-way are removed (see fileio::RemoveLeftoverTemporaries).
StartupSettings ReadSettingsFile(const std::filesystem::path& path);

// "Unable to write to <full path>": the settings could not be written.
class SettingsWriteError : public std::runtime_error {
 public:
  explicit SettingsWriteError(const std::filesystem::path& path);
};

// Switches written only once the user has moved them during the run.
struct MovedSwitches {
  std::optional<bool> titleBalloons{};
  std::optional<bool> splitByTitle{};
  std::optional<bool> levelling{};
};

// Writes the three shutdown keys into the file, and the switches moved, keeping
// everything else in it, and replaces the file in one step so that a failure leaves
// the old file whole. Throws SettingsWriteError.
void WriteSettingsFile(const std::filesystem::path& path, std::int32_t volume, std::int32_t last, std::int32_t device,
                       const MovedSwitches& moved = {});

}  // namespace settings
