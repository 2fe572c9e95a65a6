#pragma once
// Colours, fonts and texts between the stand-in and Qt.

#include <QColor>
#include <QFont>
#include <QString>

#include "platform/base/IString.hpp"
#include "platform/ui/IColor.hpp"
#include "platform/ui/IFont.hpp"

namespace kestrune::ui {

inline QColor toQColor(const IColor& c) {
    return QColor(c.redMix(), c.greenMix(), c.blueMix());
}
inline IColor fromQColor(const QColor& c) {
    return IColor(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()));
}

inline QString toQString(const IString& s) {
    return QString::fromUtf8(s.c_str(), int(s.length()));
}
inline IString fromQString(const QString& s) {
    return IString(s.toUtf8().toStdString());
}

// The program's texts mark mnemonics with "~"; Qt with "&".
QString mnemonicText(const IString& text);

QFont toQFont(const IFont& font);

}  // namespace kestrune::ui
