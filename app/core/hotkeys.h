#pragma once
// Logical keys, stored and compared by their 64-bit id, and the scorer actions
// that can be bound to them. The ids reach the preferences store, so their
// numbering is fixed:
//   printable keys:  the lower-case character's code point (space 0x20, "a" 0x61)
//   other keys:      0x100000000 + code (Enter 0x10000000d, F9 0x100000809, ...)
//   keypad and sided modifiers: 0x200000000 + code (Numpad Enter 0x20000020d,
//                    keypad keys 0x200000200 + their character)

#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <QMap>
#include <QString>
#include <Qt>
#include <optional>

using KeyId = quint64;

namespace Keys {
constexpr KeyId kOther = 0x100000000ULL;
constexpr KeyId kPad = 0x200000000ULL;

constexpr KeyId backspace = kOther + 0x08;
constexpr KeyId tab = kOther + 0x09;
constexpr KeyId enter = kOther + 0x0d;
constexpr KeyId escape = kOther + 0x1b;
constexpr KeyId del = kOther + 0x7f;
constexpr KeyId arrowDown = kOther + 0x301;
constexpr KeyId arrowLeft = kOther + 0x302;
constexpr KeyId arrowRight = kOther + 0x303;
constexpr KeyId arrowUp = kOther + 0x304;
constexpr KeyId end = kOther + 0x305;
constexpr KeyId home = kOther + 0x306;
constexpr KeyId pageDown = kOther + 0x307;
constexpr KeyId pageUp = kOther + 0x308;
constexpr KeyId insert = kOther + 0x407;
constexpr KeyId f1 = kOther + 0x801; // F1..F24 follow in order
constexpr KeyId f8 = kOther + 0x808;
constexpr KeyId f9 = kOther + 0x809;
constexpr KeyId f10 = kOther + 0x80a;
constexpr KeyId f11 = kOther + 0x80b;
constexpr KeyId f12 = kOther + 0x80c;
constexpr KeyId numpadEnter = kPad + 0x20d;
constexpr KeyId numpadMultiply = kPad + 0x22a;
constexpr KeyId numpadAdd = kPad + 0x22b;
constexpr KeyId numpadComma = kPad + 0x22c;
constexpr KeyId numpadSubtract = kPad + 0x22d;
constexpr KeyId numpadDecimal = kPad + 0x22e;
constexpr KeyId numpadDivide = kPad + 0x22f;
constexpr KeyId numpad0 = kPad + 0x230; // Numpad 0..9 follow in order
constexpr KeyId space = 0x20;
} // namespace Keys

// A Qt key press as the toolkit reports it.
struct QtKeyPress {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    quint32 nativeScanCode = 0;
};

// The logical key of a Qt key press; none for keys without a logical key.
std::optional<KeyId> keyIdFromQt(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode = 0);
// A Qt key press that yields this id (used to simulate keys); none for unknown ids.
std::optional<QtKeyPress> qtKeyForId(KeyId id);
// Whether the id names a logical key that we know.
bool isKnownKey(KeyId id);
// Every key of the table (printable keys of a German PC keyboard included).
QList<KeyId> allKeyboardKeys();

// The toolkit's English label of the key ("F9", "Delete", "Page Down", "A");
// "?" when it has none.
QString keyName(KeyId key);
// " (" + keyName + ")" on desktop platforms, "" elsewhere.
QString keyHint(KeyId key);

// The ten digit keys of the main row and the ten of the number pad, to "0".."9".
const QMap<KeyId, QString> &digitKeys();
// Keys that never take an action or a score: digits, Enter, Numpad Enter,
// Backspace and Escape.
bool isReservedKey(KeyId key);

enum class ScorerAction { rest, finish1, finish2, finish3, swap, undo };

inline constexpr ScorerAction kScorerActions[] = {ScorerAction::rest, ScorerAction::finish1, ScorerAction::finish2,
                                                  ScorerAction::finish3, ScorerAction::swap, ScorerAction::undo};

QString actionName(ScorerAction action);        // "rest", "finish1", ...
QString actionLabel(ScorerAction action);       // the title in the settings
QString actionDescription(ScorerAction action); // the explanation under it
KeyId actionDefaultKey(ScorerAction action);
std::optional<ScorerAction> actionFromName(const QString &name);

// Key ids for views: a QML key event's key, modifiers and scan code become the
// id that state classes take.
class Hotkeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Hotkeys(QObject *parent = nullptr) : QObject(parent) {}
    // The id as a number, or null for keys without one.
    Q_INVOKABLE QVariant keyId(int key, int modifiers, quint32 nativeScanCode = 0) const;
    Q_INVOKABLE QString name(double id) const { return keyName(KeyId(id)); }
};
