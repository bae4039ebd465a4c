/*
 * Offers the local games as cards and opens the setup that belongs to the tapped one. The key of a
 * card is what tap() receives, so both must use the same strings. X01 and Half-It bring setup
 * views that start their game themselves, so their answer is dropped. The two training games share
 * one setup view, and openTraining() waits for its answer before it pushes the game page.
 */
#include "local_mode_screen_state.h"

#include "core/tasks.h"
#include "screens/areas/area_screen_state.h"
#include "ui/dialogs.h"

#include <QPointer>

// The arguments are taken by value because the coroutine goes on after its caller has returned,
// and references could dangle by then.
QCoro::Task<std::optional<QString>> showSetup(DialogOpener open, QString title, QString content,
                                              bool twoColumns, QVariantMap contentProperties) {
    QVariantMap properties;
    properties.insert(QStringLiteral("heading"), title);
    properties.insert(QStringLiteral("content"), QString(QStringLiteral("qrc:/Quillon/") + content));
    properties.insert(QStringLiteral("contentProperties"), contentProperties);
    properties.insert(QStringLiteral("twoColumns"), twoColumns);
    const QString file = QStringLiteral("SetupDialog.qml");
    const auto answer = co_await open(file, properties);
    // A dialog closed without an answer and one that yields an empty text both count as cancelled,
    // so callers have one case to check.
    if (!answer || answer->toString().isEmpty()) co_return std::nullopt;
    co_return answer->toString();
}

// A new card needs a branch in tap() as well, or tapping it does nothing.
QVariantList LocalModeScreenState::cards() const {
    return {areaCard(QStringLiteral("x01"), QStringLiteral("sports_score"), QStringLiteral("X01"),
                     QStringLiteral("301 / 501 / 701 · Double Out · Legs – der Klassiker."), true),
            areaCard(QStringLiteral("halfit"), QStringLiteral("call_split"), QStringLiteral("Half-It / Split Score"),
                     QStringLiteral("15 · 16 · Doppel · 17 · 18 · Triple · 19 · 20 · Bull – ohne Treffer wird halbiert.")),
            areaCard(QStringLiteral("finish121"), QStringLiteral("stairs"), QStringLiteral("121 – Finish-Training"),
                     QStringLiteral("9 Darts zum Checken, dann eins höher. 3 Leben, Rekord wird gespeichert.")),
            areaCard(QStringLiteral("bobs27"), QStringLiteral("track_changes"), QStringLiteral("Bob's 27 – Doppel-Training"),
                     QStringLiteral("Doppel 1 bis Bull, Treffer bringen Punkte, Fehlrunden kosten welche."))};
}

// Display text only: openTraining() hands these lines to the setup view, and changing them does
// not change how the game plays.
QStringList LocalModeScreenState::finish121Rules() {
    return {QStringLiteral("Start bei 121, mit einem Doppel checken"), QStringLiteral("9 Darts pro Versuch"),
            QStringLiteral("Geschafft: Ziel eins höher"), QStringLiteral("Nicht geschafft: ein Leben weg, gleiches Ziel"),
            QStringLiteral("Check in 3 Darts: ein Leben zurück (max. 3)"), QStringLiteral("Keine Leben mehr: Schluss")};
}

QStringList LocalModeScreenState::bobs27Rules() {
    return {QStringLiteral("Start mit 27 Punkten"), QStringLiteral("Je 3 Darts auf D1 bis D20, dann Bull"),
            QStringLiteral("Treffer: Wert des Doppels dazu (D7 = 14)"), QStringLiteral("Kein Treffer: Wert einmal abziehen"),
            QStringLiteral("Unter 0: Schluss")};
}

void LocalModeScreenState::tap(const QString &key) {
    if (key == QLatin1String("x01"))
        detach(showSetup(ui().opener(), QStringLiteral("X01"), QStringLiteral("LocalSetupScreen.qml"), true));
    else if (key == QLatin1String("halfit"))
        detach(showSetup(ui().opener(), QStringLiteral("Half-It / Split Score"), QStringLiteral("HalfItSetupScreen.qml"), true));
    else if (key == QLatin1String("finish121"))
        detach(openTraining(QStringLiteral("121 – Finish-Training"), finish121Rules(), QStringLiteral("Finish121Screen.qml")));
    else if (key == QLatin1String("bobs27"))
        detach(openTraining(QStringLiteral("Bob's 27 – Doppel-Training"), bobs27Rules(), QStringLiteral("Bobs27Screen.qml")));
}

QCoro::Task<> LocalModeScreenState::openTraining(QString title, QStringList rules, QString page) {
    // The page can be destroyed while the dialog is open, so it is watched from before the wait.
    QPointer<LocalModeScreenState> self(this);
    QVariantMap properties;
    properties.insert(QStringLiteral("rules"), rules);
    const QString setup = QStringLiteral("TrainingSetup.qml");
    const auto answer = co_await showSetup(ui().opener(), title, setup, false, properties);
    // The pointer is tested first, since shown() needs a living page. A cancelled setup holds no
    // value and so differs from "start", which ends the task here too.
    if (!self || !self->shown() || answer != QStringLiteral("start")) co_return;
    detach(self->ui().push(page, {}));
}
