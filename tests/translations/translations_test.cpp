// The player's texts follow the locale: each language it is translated into is found
// and installed, English and a language without a translation keep the code's texts.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "player/shell/command_line_info.h"
#include "player/shell/translations.h"

namespace {

TEST(Translations, EachLanguageIsFoundByItsLocale) {
  const QString english = CommandLineInfoText(CommandLineInfo::Help);
  for (const char* language : {"de_DE", "fr_FR", "es_ES", "de_AT", "fr_CA", "es_MX"}) {
    const Translations translations{QLocale(QString::fromLatin1(language))};
    EXPECT_TRUE(translations.ownLoaded()) << language;
    EXPECT_NE(CommandLineInfoText(CommandLineInfo::Help), english) << language;
  }
  EXPECT_EQ(CommandLineInfoText(CommandLineInfo::Help), english) << "removed again at the end of its life";
}

TEST(Translations, EnglishAndOtherLanguagesKeepTheCodesTexts) {
  const QString english = CommandLineInfoText(CommandLineInfo::Help);
  for (const char* language : {"en_US", "en_GB", "ja_JP", "C"}) {
    const Translations translations{QLocale(QString::fromLatin1(language))};
    EXPECT_FALSE(translations.ownLoaded()) << language;
    EXPECT_EQ(CommandLineInfoText(CommandLineInfo::Help), english) << language;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
