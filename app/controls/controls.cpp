/*
 * Each method forwards to the free function of its name; without the leading :: the lookup would
 * find the method itself.
 */
#include "controls.h"

#include "keyboard_scorer.h"

QString Controls::kbInputCaption(const QString &label, const QString &thrower) {
    return ::kbInputCaption(label, thrower);
}

QString Controls::keyCapName(double keyId) { return ::keyCapName(KeyId(keyId)); }

bool Controls::useKeyboardArrangement(qreal width, qreal height, bool keyboardLayout) {
    return ::useKeyboardArrangement(QSizeF(width, height), keyboardLayout);
}
