#pragma once
// The program's texts mark mnemonics with "~", Qt's with "&": the way back from Qt.

#include <QString>

#include "platform/base/IString.hpp"
#include "platform/ui/qt/QtConvert.hpp"

namespace kestrune::ui {

inline IString fromMnemonicText(QString s) {
    s.replace("&&", "\x01");
    s.replace("&", "~");
    s.replace("\x01", "&");
    return fromQString(s);
}

}  // namespace kestrune::ui
