#include "splitter/console_translation.h"

#include <QCoreApplication>
#include <QString>

namespace quillsplit {

ConsoleTranslation::ConsoleTranslation() {
  const QLocale locale;
  // GNU's rule: under the C locale LANGUAGE's list is not asked.
  if (locale.language() == QLocale::C) return;
  installed_ = translator_.load(locale, QStringLiteral("quillsplit"), QStringLiteral("_"), QStringLiteral(":/i18n")) &&
               QCoreApplication::installTranslator(&translator_);
}

ConsoleTranslation::~ConsoleTranslation() {
  if (installed_) QCoreApplication::removeTranslator(&translator_);
}

QLocale NumberLocale() {
  // Each translation names the locale it writes numbers for, as Qt's own translations
  // name their layout direction; the English lines keep plain digits.
  return QLocale(QCoreApplication::translate("quillsplit::Numbers", "C",
                                             "the locale whose way of writing numbers the translation follows, "
                                             "such as de_DE"));
}

}  // namespace quillsplit
