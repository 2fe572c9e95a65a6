#pragma once
// The standard file dialog in its open or save form, application modal. Constructed with
// its settings it shows at once and returns when the user has closed it; pressedOK and
// fileName then tell the result. A test installs an answerer that replies in place of the
// user; then no dialog is shown. GUI thread only.

#include <functional>

#include "platform/base/IString.hpp"

class IWindow;

class IFileDialog {
  public:
    class Settings {
      public:
        Settings& setTitle(const IString& title);
        // An initial file name, or a pattern such as "*.ksq;*.mid" (patterns separated by
        // ';'), either of them behind a directory ("/home/me/*.wav").
        Settings& setFileName(const IString& name);
        // The open form (the default) picks an existing file; the save form any name.
        Settings& setOpenDialog();
        Settings& setSaveAsDialog();

        const IString& title() const { return m_title; }
        const IString& fileName() const { return m_fileName; }
        bool isSaveAsDialog() const { return m_saveAs; }

      private:
        IString m_title;
        IString m_fileName;
        bool m_saveAs = false;
    };

    // What the test answerer is told, and what it replies.
    struct Request {
        IString title;
        IString fileName;
        bool saveAs = false;
    };
    struct Answer {
        bool ok = false;
        IString fileName;  // a relative name is taken from the current directory
    };
    using Answerer = std::function<Answer(const Request&)>;

    IFileDialog(IWindow* parent, IWindow* owner, const Settings& settings);
    IFileDialog(IWindow* parent, IWindow* owner);

    // True when the dialog ended with OK and a file name.
    bool pressedOK() const { return m_ok; }
    // The chosen file's full (absolute) name; empty unless OK was pressed.
    const IString& fileName() const { return m_fileName; }

    static void setTestAnswerer(Answerer answerer);
    static void clearTestAnswerer() { setTestAnswerer(nullptr); }

  private:
    void finish(bool ok, const IString& chosen);

    bool m_ok = false;
    IString m_fileName;
};
