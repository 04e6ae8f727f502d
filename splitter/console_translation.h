#pragma once
// Quillsplit's lines in the language the environment asks for (LC_ALL, LC_MESSAGES,
// LANG, and LANGUAGE's list), from the translations built into the program; the
// code's English under C or POSIX and for a language without a translation. Needs a
// QCoreApplication (its event loop need not run); installed while the object lives.

#include <QLocale>
#include <QTranslator>

namespace quillsplit {

class ConsoleTranslation {
 public:
  ConsoleTranslation();
  ~ConsoleTranslation();
  ConsoleTranslation(const ConsoleTranslation&) = delete;
  ConsoleTranslation& operator=(const ConsoleTranslation&) = delete;

 private:
  QTranslator translator_;
  bool installed_ = false;
};

// How numbers a user reads are written: the translation's locale while one is
// installed, else plain digits as in the English lines.
QLocale NumberLocale();

}  // namespace quillsplit
