// Quillsplit in the user's language: the same runs under LANG of each translation, of
// English and of a language without one; what it does stays the same, only its words
// change (and a count's digits), the outside texts in them byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/splitter/split_run.h"

namespace splittest {
namespace {

namespace fs = std::filesystem;

// One row of the language table: the environment for the runs and the words expected from them.
// Texts may hold {P} and {WORK}, but only notes and missingReport pass through Expand; a
// placeholder in another field would be compared literally.
struct Language {
  // Becomes the case name in googletest, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::vector<std::string> language;  // the environment's settings
  std::vector<std::string> notes;     // stderr of kPlaylist, line by line; {P} is the program
  // Searched for anywhere in stderr, so a row may give just the piece that shows the wording and
  // the digit grouping.
  std::string shortened;              // a part of the line for kLongName's entry
  std::string refusal;
  std::string usage;
  // Compared as a prefix, so a row can stop before the system's own reason for the failure, as the
  // translated rows do; the English row includes it.
  std::string missingReport;  // the report's first line for a missing playlist; {WORK}
};

// A path, names and an address with bytes of their own, which every language keeps.
const std::string kPlaylist =
    "#EXTM3U\nhttp://orphan.example/%2\n#EXTINF:-1,..\nhttp://dots.example/\n"
    "#EXTINF:-1,Caf\xC3\xA9\nhttp://cafe.example/\nhttp://again.example/%1\n";
// 1200 bytes of two-byte letters, filed under its first 254.
const std::string kLongName = [] {
  // 600 letters of 2 bytes make 1200 bytes. The cut falls at 254, which is 127 whole letters; a
  // 255th byte would split the 128th.
  std::string name;
  for (int i = 0; i < 600; ++i) name += "\xD0\x96";
  return name;
}();

// The order matters: French() copies index 1, and the suite below picks rows by index. The line
// numbers 2, 4 and 7 in the notes are those of the three rejected addresses in kPlaylist, whose %1
// and %2 must come out unchanged. The count 1200 appears as 1.200 in German, with a narrow
// no-break space in French and ungrouped in Spanish.
const std::vector<Language> kLanguages = {
    {.name = "German",
     .language = {"LANG=de_DE.UTF-8"},
     .notes = {"{P}: Zeile 2 übersprungen, kein Sendername für die Adresse \"http://orphan.example/%2\"",
               "{P}: Zeile 4 übersprungen, der Sendername \"..\" nennt einen Ordner, keine Datei, für die Adresse "
               "\"http://dots.example/\"",
               "{P}: Zeile 7 übersprungen, kein eigener Sendername für die Adresse \"http://again.example/%1\"; der "
               "Sender \"Caf\xC3\xA9\" behält die Adresse davor"},
     .shortened = "Zeile 2: der Sendername von 1.200 Bytes ist länger, als ein Dateiname sein darf; sein Sender "
                  "steht unter den ersten 254 Bytes",
     .refusal = "bitte löschen oder benennen Sie den Ordner stations um\n",
     .usage = "Aufruf: Quillsplit <M3U-Dateiname>\n",
     .missingReport = "Ausnahme EFOpenError im Modul {P} beim Lesen der Wiedergabeliste \"{WORK}/missing.m3u\".\n"
                      "Die Datei „{WORK}/missing.m3u“ kann nicht geöffnet werden. "},
    {.name = "French",
     .language = {"LANG=fr_FR.UTF-8"},
     .notes = {"{P} : ligne 2 ignorée, aucun nom de station pour l'adresse \"http://orphan.example/%2\"",
               "{P} : ligne 4 ignorée, le nom de station \"..\" désigne un dossier, pas un fichier, pour l'adresse "
               "\"http://dots.example/\"",
               "{P} : ligne 7 ignorée, aucun nom de station propre pour l'adresse \"http://again.example/%1\" ; la "
               "station \"Caf\xC3\xA9\" garde l'adresse précédente"},
     .shortened = "ligne 2 : le nom de station de 1\u202F200 octets",
     .refusal = "veuillez supprimer ou renommer le dossier stations\n",
     .usage = "Utilisation : Quillsplit <fichier M3U>\n",
     .missingReport = "Exception EFOpenError dans le module {P} lors de la lecture de la liste de lecture "
                      "\"{WORK}/missing.m3u\".\nImpossible d'ouvrir le fichier « {WORK}/missing.m3u ». "},
    {.name = "Spanish",
     .language = {"LANG=es_ES.UTF-8"},
     .notes = {"{P}: línea 2 omitida, no hay nombre de emisora para la dirección \"http://orphan.example/%2\"",
               "{P}: línea 4 omitida, el nombre de emisora \"..\" designa una carpeta, no un archivo, para la "
               "dirección \"http://dots.example/\"",
               "{P}: línea 7 omitida, no hay nombre de emisora propio para la dirección \"http://again.example/%1\"; "
               "la emisora \"Caf\xC3\xA9\" conserva la dirección anterior"},
     .shortened = "línea 2: el nombre de emisora de 1200 bytes",
     .refusal = "borre o cambie el nombre de la carpeta stations\n",
     .usage = "Uso: Quillsplit <archivo M3U>\n",
     .missingReport = "Excepción EFOpenError en el módulo {P} al leer la lista de reproducción "
                      "\"{WORK}/missing.m3u\".\nNo se puede abrir el archivo «{WORK}/missing.m3u». "},
};

// The French row under other settings of the environment.
Language French(const char* name, std::vector<std::string> language) {
  // A copy, so the table row itself keeps its name and environment.
  Language french = kLanguages[1];
  french.name = name;
  french.language = std::move(language);
  return french;
}

// English as before, for C and for languages without a translation.
Language English(const char* name, std::vector<std::string> language) {
  return {.name = name,
          .language = std::move(language),
          .notes = {"{P}: line 2 skipped, no station name for the address \"http://orphan.example/%2\"",
                    "{P}: line 4 skipped, the station name \"..\" names a folder, not a file, for the address "
                    "\"http://dots.example/\"",
                    "{P}: line 7 skipped, no station name of its own for the address \"http://again.example/%1\"; the "
                    "station \"Caf\xC3\xA9\" keeps the address before it"},
          .shortened =
              "line 2: the station name of 1200 bytes is longer than a file name may be; its station is "
              "filed under the first 254 bytes",
          .refusal = "please delete or rename the folder stations\n",
          .usage = "Usage: Quillsplit <M3U filename>\n",
          .missingReport =
              "Exception EFOpenError in module {P} while reading the playlist \"{WORK}/missing.m3u\".\n"
              "Cannot open file \"{WORK}/missing.m3u\". No such file or directory.\n"};
}

std::string Expand(std::string text, const ProgramFolder& program) {
  // Both pairs are spelled out as std::string because the elements of a braced list in a range-for
  // must share one type. {P} is replaced first, so text that comes in with the work path is not
  // searched for {P}.
  for (auto [key, value] : {std::pair{std::string("{P}"), std::string("Quillsplit")},
                            std::pair{std::string("{WORK}"), program.WorkDir().string()}}) {
    // The search resumes behind the inserted value, so a value that contained its own key could
    // not loop forever.
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  }
  return text;
}

// Ends each line with a newline, so the result can be compared with the whole of stderr: order,
// number of lines and the final newline all count.
std::string Lines(const std::vector<std::string>& lines, const ProgramFolder& program) {
  std::string text;
  for (const std::string& line : lines) text += Expand(line, program) + "\n";
  return text;
}

class QuillsplitLanguage : public ::testing::TestWithParam<Language> {};

// Uses three program folders, because a successful run leaves a station folder behind and the next
// run in the same place is refused. The first folder shows the conversion and that refusal, the
// second the runs that create nothing, the third the shortened name.
TEST_P(QuillsplitLanguage, SaysEveryLineInItsLanguage) {
  const Language& language = GetParam();
  ProgramFolder program;
  program.WriteWorkFile("list.m3u", kPlaylist);
  const RunResult run = program.Run({"list.m3u"}, language.language);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, program.Stations().string() + "\n") << "the first line names the folder, in no language";
  EXPECT_EQ(run.err, Lines(language.notes, program));
  // Of four addresses only one is filed: the orphan has no name, ".." is a folder, and the second
  // address after Café must not overwrite the first.
  EXPECT_EQ(ReadFolder(program.Stations()),
            (std::map<std::string, std::string>{{"Caf\xC3\xA9", "http://cafe.example/\r\n"}}));

  // The same command again; the station folder left by the first run is what makes it fail.
  const RunResult refused = program.Run({"list.m3u"}, language.language);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, program.Stations().string() + "\n" + language.refusal);

  // A new folder, since in the old one the existing stations would bring up the refusal instead.
  ProgramFolder fresh;
  const RunResult usage = fresh.Run({}, language.language);
  EXPECT_EQ(usage.out, fresh.Stations().string() + "\n" + language.usage);
  const RunResult missing = fresh.Run({"missing.m3u"}, language.language);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.starts_with(Expand(language.missingReport, fresh))) << missing.err;
  // Checked after both runs, so neither the usage text nor the failed open may leave a folder
  // behind.
  EXPECT_FALSE(fs::exists(fresh.Stations()));

  ProgramFolder longName;
  longName.WriteWorkFile("long.m3u", "#EXTINF:-1," + kLongName + "\nhttp://long.example/\n");
  const RunResult shortened = longName.Run({"long.m3u"}, language.language);
  EXPECT_EQ(shortened.exitCode, 0);
  EXPECT_NE(shortened.err.find(language.shortened), std::string::npos) << shortened.err;
  // The file name is cut by bytes, not letters, and has to match the first 254 exactly.
  EXPECT_TRUE(fs::exists(longName.Stations() / kLongName.substr(0, 254)));
}

// --help in the language too, the version line in none.
TEST(QuillsplitLanguageInfo, HelpIsTranslatedAndVersionIsNot) {
  ProgramFolder program;
  const RunResult help = program.Run({"--help"}, {"LANG=de_DE.UTF-8"});
  // Help opens with the same usage line that a run without arguments prints in German.
  EXPECT_TRUE(help.out.starts_with("Aufruf: Quillsplit <M3U-Dateiname>\nMacht aus einer M3U-Wiedergabeliste"))
      << help.out;
  EXPECT_NE(help.out.find("  -h, --help  zeigt diese Hilfe und endet\n"), std::string::npos) << help.out;
  // Only the start is compared, so the test does not change with the version number.
  EXPECT_TRUE(program.Run({"--version"}, {"LANG=de_DE.UTF-8"}).out.starts_with("Quillsplit "));
}

// The three translations run first, then environments that must fall back to English, then ones
// that decide between several settings. LC_ALL outranks LC_MESSAGES, which outranks LANG; LANGUAGE
// is a list tried from its front, so fr:de gives French although LANG is German. Expected texts
// are reused from the rows above, so a changed wording is edited in one place.
INSTANTIATE_TEST_SUITE_P(Table, QuillsplitLanguage,
                         ::testing::Values(kLanguages[0], kLanguages[1], kLanguages[2], English("C", {"LANG=C"}),
                                           English("AmericanEnglish", {"LANG=en_US.UTF-8"}),
                                           English("JapaneseWithoutTranslation", {"LANG=ja_JP.UTF-8"}),
                                           English("NothingSet", {}),
                                           // LC_ALL before LANG; under C, LANGUAGE's list is not asked.
                                           English("AllCBeforeGerman", {"LANG=de_DE.UTF-8", "LC_ALL=C"}),
                                           English("LanguageListUnderC", {"LANG=C", "LANGUAGE=de:fr"}),
                                           French("MessagesBeforeLang", {"LANG=C", "LC_MESSAGES=fr_FR.UTF-8"}),
                                           French("LanguageListFirst", {"LANG=de_DE.UTF-8", "LANGUAGE=fr:de"})),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace splittest
