#include "player/shell/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>

// The resource made from player/translations/*.ts lies in a static library, where
// nothing else would pull it into the program. Q_INIT_RESOURCE declares its function in
// the scope it is used in, so it stays outside any namespace.
static void LoadTranslationResource() {
  Q_INIT_RESOURCE(quillon_translations);
}

Translations::Translations(const QLocale& locale) {
  LoadTranslationResource();
  qtLoaded_ = qt_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
              QCoreApplication::installTranslator(&qt_);
  ownLoaded_ = own_.load(locale, QStringLiteral("quillon"), QStringLiteral("_"), QStringLiteral(":/i18n")) &&
               QCoreApplication::installTranslator(&own_);
}

Translations::~Translations() {
  if (ownLoaded_) QCoreApplication::removeTranslator(&own_);
  if (qtLoaded_) QCoreApplication::removeTranslator(&qt_);
}
