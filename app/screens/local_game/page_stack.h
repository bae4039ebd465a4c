#pragma once
// The app's page navigator as seen from a view or a state object.

class Navigator;
class QObject;

// The navigator of the root view in whose window the context is shown; null
// when there is none (a state object in a test).
Navigator *navigatorOf(const QObject *context);
