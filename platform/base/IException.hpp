/*
 * Carries a message, an error number and a severity through a small class hierarchy. Each derived
 * class adds only its name, so a handler for a parent also catches its children, and one for
 * IException catches them all.
 */
#pragma once
// The exception family of the class library stand-in. Connection objects catch
// IException and drop it; anything else passes on.

#include <exception>
#include <string>

class IException : public std::exception {
  public:
    enum Severity { recoverable, unrecoverable };

    explicit IException(const std::string& text, unsigned long errorId = 0,
                        Severity severity = unrecoverable)
        : m_text(text), m_errorId(errorId), m_severity(severity) {}

    // The pointer is good only until appendText() changes the text or the exception is destroyed.
    const char* text() const noexcept { return m_text.c_str(); }
    unsigned long errorId() const noexcept { return m_errorId; }
    Severity severity() const noexcept { return m_severity; }
    bool isRecoverable() const noexcept { return m_severity == recoverable; }
    virtual const char* name() const noexcept { return "IException"; }
    const char* what() const noexcept override { return m_text.c_str(); }

    // Appends a line of context, as a caller that rethrows does.
    IException& appendText(const std::string& more) {
        // "a" with "b" added becomes two lines; an empty text takes the addition without a leading
        // line break.
        m_text += m_text.empty() ? more : "\n" + more;
        // The result has the base type, so throwing it would copy only the IException part. A bare
        // throw in the handler keeps the derived type.
        return *this;
    }

  private:
    std::string m_text;
    unsigned long m_errorId;
    Severity m_severity;
};

// The class name is also turned into the string that name() returns.
#define KESTRUNE_DECLARE_EXCEPTION(Child, Parent)                          \
    class Child : public Parent {                                          \
      public:                                                              \
        explicit Child(const std::string& text, unsigned long errorId = 0, \
                       Severity severity = unrecoverable)                  \
            : Parent(text, errorId, severity) {}                           \
        const char* name() const noexcept override { return #Child; }      \
    };

// A parent must be declared above its children, as IResourceExhausted is for IOutOfMemory.
KESTRUNE_DECLARE_EXCEPTION(IAccessError, IException)
KESTRUNE_DECLARE_EXCEPTION(IInvalidParameter, IException)
KESTRUNE_DECLARE_EXCEPTION(IInvalidRequest, IException)
KESTRUNE_DECLARE_EXCEPTION(IResourceExhausted, IException)
KESTRUNE_DECLARE_EXCEPTION(IOutOfMemory, IResourceExhausted)
KESTRUNE_DECLARE_EXCEPTION(IPositionInvalid, IInvalidRequest)
KESTRUNE_DECLARE_EXCEPTION(ICursorInvalid, IInvalidRequest)
