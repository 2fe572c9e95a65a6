/*
 * Tests the editor for a single SysEx message and its description through typed text and clicked
 * buttons. The editor works on the fixture's m_bytes and m_description, so a test sets them before
 * open() and reads them after OK or Cancel to see what was taken over. Message boxes are answered
 * by a handler that records them.
 */
#include "platform/ui/IComboBox.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IMultiLineEdit.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/IUserInput.hpp"
#include "tests/views/toolwindows/ToolWindowFixture.hpp"
#include "views/ISysExEvent.hpp"
#include "views/SysExEditorTexts.hpp"

namespace {

class SysExEditor : public ToolWindowTest {
  protected:
    // Called by each test itself and not from SetUp, so that the starting message can be changed
    // first.
    void open() {
        m_editor = std::make_unique<ISysExEvent>(ISysExEvent::windowId, IWindow::desktopWindow(),
                                                 nullptr, m_bytes, m_description);
        m_editor->initializePart();
        m_editor->show();
        IUserInput::activate(*m_editor);
        settle();
        // Answers each box at once, so a refused OK doesn't wait for a user. Text and title go
        // into the two vectors at the same index.
        IMessageBox::setTestAnswerer([this](const IMessageBox::Question& q) {
            m_boxes.push_back(q.text.str());
            m_boxTitles.push_back(q.title.str());
            return IMessageBox::ok;
        });
    }
    void typeBytes(const char* text) {
        m_editor->bytesField().setFocus();
        settle();
        // End moves the cursor behind the existing text, so the typed words are appended, also
        // after Add has put in an identifier.
        IUserInput::pressKey(m_editor->bytesField(), IKeyboardEvent::end);
        IUserInput::typeText(m_editor->bytesField(), text);
        settle();
    }
    void clickButton(IPushButton& button) {
        IUserInput::click(button, IPoint(5, 5));
        settle();
    }

    SysExBytes m_bytes{0xF0, 0x41, 0x10, 0xF7};
    std::string m_description = "Reset";
    std::unique_ptr<ISysExEvent> m_editor;
    std::vector<std::string> m_boxes, m_boxTitles;
};

}  // namespace

// The fields start from the message; a refused OK shows its text, titled "SysEx Event",
// and changes nothing; Cancel after it keeps the message as it was.
TEST_F(SysExEditor, RefusedOkKeepsTheMessage) {
    open();
    EXPECT_EQ(m_editor->bytesField().text(), "F0 41 10 F7 ");
    EXPECT_EQ(m_editor->descriptionField().text(), "Reset");
    // Emptied first, so that "zz" is the only thing wrong with the words and exactly one box is
    // expected.
    m_editor->bytesField().setText("");
    typeBytes("F0 zz F7");
    clickButton(m_editor->okButton());
    ASSERT_EQ(m_boxes, (std::vector<std::string>{kMustBeHex}));
    EXPECT_EQ(m_boxTitles.front(), kSysExEditorTitle);
    EXPECT_TRUE(m_editor->isVisible());
    clickButton(m_editor->cancelButton());
    // The result is 0 after Cancel and 1 after an accepted OK.
    EXPECT_EQ(m_editor->result(), 0u);
    EXPECT_EQ(m_bytes, (SysExBytes{0xF0, 0x41, 0x10, 0xF7}));
    EXPECT_EQ(m_description, "Reset");
}

// "~Add" appends the chosen company's identifier; OK takes the words and the description,
// which cannot be typed longer than 60 characters.
TEST_F(SysExEditor, AddCompanyAndOk) {
    m_bytes.clear();
    m_description.clear();
    open();
    typeBytes("F0 ");
    IUserInput::selectComboLine(m_editor->companyList(), 35);
    settle();
    clickButton(m_editor->addButton());
    EXPECT_EQ(m_editor->bytesField().text(), "F0 41 ");
    // A single digit is a whole word, so 7 is stored as 07.
    typeBytes("10 7 F7");
    m_editor->descriptionField().setFocus();
    settle();
    // Typed key by key, as the limit is on typing: of 70 characters the field keeps the first 60.
    IUserInput::typeText(m_editor->descriptionField(), IString(std::string(70, 'd')));
    settle();
    EXPECT_EQ(m_editor->descriptionField().text().length(), 60u);
    saveScreenshotIfRequested(*m_editor, "sysex-editor");
    clickButton(m_editor->okButton());
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(m_editor->result(), 1u);
    EXPECT_EQ(m_bytes, (SysExBytes{0xF0, 0x41, 0x10, 0x07, 0xF7}));
    EXPECT_EQ(m_description, std::string(60, 'd'));
}
