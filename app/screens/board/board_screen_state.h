#pragma once
// The board area of a venue device: the user's open fixtures at the device's
// venue, the choice of the one played here, and then, every 15 s, the game
// due on this device's board; the bull-off starts it and opens the scorer,
// and when the scorer closes the next game is looked for.

#include "ui/key_hold.h"
#include "ui/loader_state.h"
#include "ui/poll_cycle.h"
#include "ui/row_list.h"
#include "ui/screen_state.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class BoardScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool hasBoard READ hasBoard NOTIFY changed)
    // What the body shows, in the order it is decided: "noBoard", "loading",
    // "error", "fixtures", "noFixtures", "waiting", "game".
    Q_PROPERTY(QString page READ page NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The error is the server refusing the login: the way back in instead of a retry.
    Q_PROPERTY(bool loginRefused READ loginRefused NOTIFY changed)
    // The tiles' fixtures, made once per load and kept (see RowList): a poll
    // that brings the same list leaves every tile as it is.
    Q_PROPERTY(RowList *fixtures READ fixtureList CONSTANT)
    Q_PROPERTY(bool fixtureChosen READ fixtureChosen NOTIFY changed)
    Q_PROPERTY(QString matchTitle READ matchTitle NOTIFY changed)
    Q_PROPERTY(QString gameLine READ gameLineText NOTIFY changed)
    Q_PROPERTY(QString homeNames READ homeNames NOTIFY changed)
    Q_PROPERTY(QString awayNames READ awayNames NOTIFY changed)
    Q_PROPERTY(bool gameLive READ gameLive NOTIFY changed)
    Q_PROPERTY(bool lineupComplete READ gameLineupComplete NOTIFY changed)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)
    // The scoreboard's waiting page while no game is due (desktops), and the
    // board a second screen shows while this screen is in front.
    Q_PROPERTY(bool desktop READ desktop CONSTANT)
    Q_PROPERTY(QVariant waitingBoard READ waitingBoard NOTIFY changed)
    Q_PROPERTY(QVariant idleBoard READ idleBoard NOTIFY changed)
    Q_PROPERTY(int pollMs READ pollInterval CONSTANT)
public:
    static constexpr int pollMs = 15000;
    int pollInterval() const { return pollMs; }

    explicit BoardScreenState(QObject *parent = nullptr);

    QString title() const;
    bool hasBoard() const;
    QString page() const;
    QString errorText() const { return m_error.value_or(QString()); }
    const QList<QJsonObject> &fixtures() const { return m_fixtures; }
    RowList *fixtureList() const { return m_list; }
    bool fixtureChosen() const { return m_fixture.has_value(); }
    const std::optional<QJsonObject> &fixture() const { return m_fixture; }
    const std::optional<QJsonObject> &game() const { return m_game; }
    QString matchTitle() const;
    QString gameLineText() const;
    QString homeNames() const;
    QString awayNames() const;
    bool gameLive() const;
    bool gameLineupComplete() const;
    bool starting() const { return m_starting; }
    bool scoring() const { return m_scoring; }
    bool loading() const { return m_loading; }
    static bool desktop();
    QVariant waitingBoard() const;
    QVariant idleBoard() const;
    LoaderState *loader() const { return m_loader; }

    // Fetches the fixtures and the chosen one's detail, unless no board is
    // set or a start or a game is under way.
    Q_INVOKABLE void load();
    bool loginRefused() const;
    // The login form over the board area; the fixtures load anew after the login.
    Q_INVOKABLE void loginAgain();
    // The fixture at this index of `fixtures`, or none (-1) to choose anew.
    Q_INVOKABLE void choose(int index);
    // The title bar's refresh: the spinner, a new cycle and a load.
    Q_INVOKABLE void refresh();
    // The bull-off's winner: 0 the home side, 1 the away side.
    Q_INVOKABLE void pickStarter(int index);
    // "Spiel läuft – weiter scoren".
    Q_INVOKABLE void continueGame();
    // "Einstellungen": the settings page, then a load.
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    // A polling cycle began: the progress bar starts again from empty.
    void cycleRestarted();

protected:
    void started() override;

private:
    void setLoading();
    QCoro::Task<> startGame(QString starter);
    // `held`: keys typed since the bull-off, let go once the scorer holds them.
    QCoro::Task<> openScorer(QJsonObject fixture, QJsonObject game, KeyHold held = {});
    QCoro::Task<> settingsThenLoad();
    std::optional<QString> venue() const;

    LoaderState *m_loader;
    PollCycle *m_cycle;
    QList<QJsonObject> m_fixtures;
    RowList *m_list;
    std::optional<QJsonObject> m_fixture;
    std::optional<QJsonObject> m_game;
    std::optional<QString> m_error;
    bool m_loading = true;
    bool m_starting = false;
    bool m_scoring = false;
};
