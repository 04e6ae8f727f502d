#pragma once
// The player's texts, and Qt's own (the buttons of its boxes and dialogs), in the
// language the desktop asks for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). English, and a
// language the player has no translation for, show the texts as written in the code.
// Installed into the application while the object lives.

#include <QLocale>
#include <QTranslator>

class Translations {
 public:
  explicit Translations(const QLocale& locale = QLocale());
  ~Translations();
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;

  // True when the player's own texts are translated for the locale.
  bool ownLoaded() const { return ownLoaded_; }

 private:
  QTranslator qt_;
  QTranslator own_;
  bool qtLoaded_ = false;
  bool ownLoaded_ = false;
};
