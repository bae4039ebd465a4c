#pragma once
// The two failures of the training game models. Both mean a fault of the
// caller: the screens check every input before they hand it on. The message
// is German and can be shown.

#include <QString>
#include <stdexcept>

// An input on a game that is over.
class GameStateError : public std::logic_error {
public:
    explicit GameStateError(const QString &message) : std::logic_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// An input that the game's rules do not allow.
class GameInputError : public std::invalid_argument {
public:
    explicit GameInputError(const QString &message)
        : std::invalid_argument(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
