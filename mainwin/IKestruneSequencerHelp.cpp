// The help window's pages and the Help menu's commands.

#include "mainwin/IKestruneSequencer.hpp"
#include "platform/ui/IHelpWindow.hpp"
#include "platform/ui/IResourceLibrary.hpp"
#include "resources/HelpTexts.hpp"

namespace {

// The main window's controls with fly-over texts, and the ids that have texts only.
constexpr unsigned long kOtherHelpIds[] = {15013, 15016, 15099, 15005, 15006, 15125};

// Works in one pass over the source characters, so the ampersands it adds are not escaped again:
// "R&B" becomes "R&amp;B".
IString escaped(const IString& text) {
    IString out;
    for (char c : text.str()) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// Both texts are found by adding a fixed offset to the control's id, so an id put in either list
// needs a string at each offset.
IString controlRow(unsigned long id) {
    const IResourceLibrary& strings = IResourceLibrary::current();
    return "<tr><td><b>" + escaped(strings.loadString(id + kShortTextOffset)) + "</b></td><td>" +
           escaped(strings.loadString(id + kLongTextOffset)) + "</td></tr>";
}

// The page number is the link's target, so it must equal the number given to addPage. The title
// goes in unescaped and has to be valid page text already.
IString link(unsigned long page, const char* title) {
    return IString("<li><a href=\"#") + IString(page) + "\">" + title + "</a></li>";
}

}  // namespace

// m_helpWindow must exist before this call.
void IKestruneSequencer::buildHelpPages() {
    IString rows;
    for (unsigned long id : kMainButtons) rows += controlRow(id);
    for (unsigned long id : kOtherHelpIds) rows += controlRow(id);
    m_helpWindow->addPage(
        kMainWindowHelpPage, kMainWindowHelpTitle,
        "<p>The buttons and fields of the main window:</p><table>" + rows + "</table>");
    m_helpWindow->addPage(kGeneralHelpPage, kGeneralHelpTitle, kGeneralHelpText);
    m_helpWindow->addPage(kUsingHelpPage, kUsingHelpTitle, kUsingHelpText);
    m_helpWindow->addPage(kHelpIndexPage, kHelpIndexTitle,
                          "<ul>" + link(kGeneralHelpPage, kGeneralHelpTitle) +
                              link(kMainWindowHelpPage, kMainWindowHelpTitle) +
                              link(kUsingHelpPage, kUsingHelpTitle) + "</ul>");
}

void IKestruneSequencer::showHelp(unsigned long command) {
    // Any command other than the two tested here shows the using-help page.
    unsigned long page = command == kHelpIndexItem     ? kHelpIndexPage
                         : command == kGeneralHelpItem ? kGeneralHelpPage
                                                       : kUsingHelpPage;
    m_helpWindow->showPage(page);
}
