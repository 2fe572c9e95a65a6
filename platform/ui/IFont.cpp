#include "platform/ui/IFont.hpp"

#include <QFontDatabase>
#include <QFontMetrics>

#include "platform/ui/IWindow.hpp"
#include "platform/ui/qt/QtApplication.hpp"
#include "platform/ui/qt/QtConvert.hpp"

namespace {

bool mentions(const IString& name, const char* word) {
    return IString::lowerCase(name).indexOf(IString(word)) != 0;
}

}  // namespace

IFont::IFont(const IString& name, unsigned long pointSize)
    : m_name(name), m_pointSize(pointSize ? pointSize : 9) {
    m_bold = mentions(name, "bold");
    m_fixed = mentions(name, "courier") || mentions(name, "mono") || mentions(name, "vio");
}

IFont::IFont(const IWindow* window) : IFont(window ? window->font() : IFont()) {}

namespace kestrune::ui {

// "WarpSans", "Helv", "Arial" and the rest become a condensed sans face where there is one
// (the windows' pixel sizes were drawn for a narrow font), else the system sans font; the
// fixed-pitch names the system monospace font.
QFont toQFont(const IFont& font) {
    ensureApplication();
    static const bool condensed = QFontDatabase::hasFamily("DejaVu Sans Condensed");
    QFont q = QFontDatabase::systemFont(font.isFixed() ? QFontDatabase::FixedFont
                                                       : QFontDatabase::GeneralFont);
    if (!font.isFixed() && condensed) q.setFamily("DejaVu Sans Condensed");
    q.setStyleHint(font.isFixed() ? QFont::Monospace : QFont::SansSerif);
    q.setPointSize(int(font.pointSize()));
    q.setBold(font.isBold());
    return q;
}

}  // namespace kestrune::ui

int IFont::maxCharHeight() const {
    return QFontMetrics(kestrune::ui::toQFont(*this)).height();
}

int IFont::avgCharWidth() const {
    return QFontMetrics(kestrune::ui::toQFont(*this)).averageCharWidth();
}

int IFont::textWidth(const IString& text) const {
    return QFontMetrics(kestrune::ui::toQFont(*this))
        .horizontalAdvance(kestrune::ui::toQString(text));
}

int IFont::maxDescender() const {
    return QFontMetrics(kestrune::ui::toQFont(*this)).descent();
}
