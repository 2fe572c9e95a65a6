/*
 * Asks for a file name inside the constructor, so the answer is known as soon as the object
 * exists. An installed answerer is tried first; without one a QFileDialog is set up from the
 * settings and blocks in exec. Both roads end in finish, which sets what pressedOK and fileName
 * report. The answerer is shared by all dialogs and guarded by a mutex.
 */
#include "platform/ui/IFileDialog.hpp"

#include <QFileDialog>
#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <mutex>

#include "platform/ui/IWindow.hpp"
#include "platform/ui/qt/QtApplication.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace {

std::mutex answererLock;
// Callers hold answererLock for as long as they use the returned reference.
IFileDialog::Answerer& answerer() {
    static IFileDialog::Answerer instance;  // guarded by answererLock
    return instance;
}

bool isPattern(const QString& name) {
    return name.contains('*') || name.contains('?');
}

// Splits the initial name into the directory to show and the file or patterns in it.
void applyInitialName(QFileDialog& dialog, const QString& initial) {
    int slash = initial.lastIndexOf('/');
    QString directory = slash >= 0 ? initial.left(slash + 1) : QString();
    QString rest = initial.mid(slash + 1);
    if (!directory.isEmpty()) dialog.setDirectory(directory);
    if (isPattern(rest)) {
        QStringList patterns = rest.split(';', Qt::SkipEmptyParts);
        // Qt separates the patterns of one filter by spaces: "*.ksq;*.mid" becomes "*.ksq *.mid".
        // The second filter lets the user see every file.
        dialog.setNameFilters({patterns.join(' '), QStringLiteral("* (*)")});
    } else if (!rest.isEmpty()) {
        dialog.selectFile(rest);
    }
}

IString absoluteName(const IString& name) {
    // The error_code overload reports failure without throwing, and the name is then returned
    // unchanged. Normalizing works on the text alone: "/home/me/../a.mid" becomes "/home/a.mid".
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(name.str(), error);
    return error ? name : IString(path.lexically_normal().string());
}

}  // namespace

IFileDialog::Settings& IFileDialog::Settings::setTitle(const IString& title) {
    m_title = title;
    return *this;
}

IFileDialog::Settings& IFileDialog::Settings::setFileName(const IString& name) {
    m_fileName = name;
    return *this;
}

IFileDialog::Settings& IFileDialog::Settings::setOpenDialog() {
    m_saveAs = false;
    return *this;
}

IFileDialog::Settings& IFileDialog::Settings::setSaveAsDialog() {
    m_saveAs = true;
    return *this;
}

IFileDialog::IFileDialog(IWindow* parent, IWindow* owner, const Settings& settings) {
    (void)parent;  // the desktop or a frame: the dialog is placed by its owner either way
    Answerer test;
    {
        // The answerer is copied under the lock and called after its release, so it may itself
        // install or clear an answerer without a deadlock.
        std::lock_guard<std::mutex> lock(answererLock);
        test = answerer();
    }
    if (test) {
        Answer answer = test({settings.title(), settings.fileName(), settings.isSaveAsDialog()});
        finish(answer.ok, answer.fileName);
        return;
    }
    kestrune::ui::ensureApplication();
    QWidget* ownerWidget =
        owner && owner != IWindow::desktopWindow() ? owner->core().widget() : nullptr;
    QFileDialog dialog(ownerWidget, kestrune::ui::toQString(settings.title()));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (settings.isSaveAsDialog()) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The program asks its own overwrite question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    applyInitialName(dialog, kestrune::ui::toQString(settings.fileName()));
    bool ok = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    finish(ok, ok ? kestrune::ui::fromQString(dialog.selectedFiles().first()) : IString());
}

IFileDialog::IFileDialog(IWindow* parent, IWindow* owner)
    : IFileDialog(parent, owner, Settings()) {}

void IFileDialog::finish(bool ok, const IString& chosen) {
    // OK with an empty name counts as cancelled, so a true pressedOK comes with a file name.
    m_ok = ok && !chosen.str().empty();
    m_fileName = m_ok ? absoluteName(chosen) : IString();
}

void IFileDialog::setTestAnswerer(Answerer a) {
    std::lock_guard<std::mutex> lock(answererLock);
    answerer() = std::move(a);
}
