#pragma once
// The tournament list of a board device: the planned and running tournaments
// the server offers, polled every 15 s, each opening its tournament board.
// While a page opened from here is in front, the list neither polls nor loads.

#include "ui/loader_state.h"
#include "ui/poll_cycle.h"
#include "ui/row_list.h"
#include "ui/screen_state.h"

#include <QJsonObject>
#include <QList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class TournamentListScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool hasBoard READ hasBoard NOTIFY changed)
    // "error", "loading", "empty" or "list".
    Q_PROPERTY(QString page READ page NOTIFY pageChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY pageChanged)
    // The cards, made once per load and kept (see RowList): {"id", "name",
    // "live", "subtitle"} per tournament, in the server's order.
    Q_PROPERTY(RowList *tournaments READ cardList CONSTANT)
    // The title, the board and the idle board follow the Session (`changed`).
    Q_PROPERTY(QVariant idleBoard READ idleBoard NOTIFY changed)
    Q_PROPERTY(int pollMs READ pollInterval CONSTANT)
public:
    static constexpr int pollMs = 15000;

    explicit TournamentListScreenState(QObject *parent = nullptr);

    QString title() const;
    bool hasBoard() const;
    QString page() const;
    QString errorText() const { return m_error.value_or(QString()); }
    const std::optional<QList<QJsonObject>> &tournaments() const { return m_tournaments; }
    RowList *cardList() const { return m_cards; }
    const QVariantList &cards() const { return m_cards->rows(); }
    QVariant idleBoard() const;
    int pollInterval() const { return pollMs; }
    LoaderState *loader() const { return m_loader; }
    bool polling() const;

    Q_INVOKABLE void load();
    // The refresh button: a new cycle and a load; the content stays meanwhile.
    Q_INVOKABLE void refresh();
    // A tap on the tournament at this index.
    Q_INVOKABLE void open(int index);
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    // What the page shows instead of its cards, or the error's text, changed.
    void pageChanged();
    // The progress bar starts again from empty, or stands still.
    void cycleRestarted();
    void paused();

protected:
    void started() override;

private:
    QCoro::Task<> openPage(QString file, QVariantMap properties);
    // Tells the view when the page or the error's text is no longer what it was.
    void notifyPage(const QString &pageBefore, const QString &errorBefore);

    LoaderState *m_loader;
    PollCycle *m_cycle;
    RowList *m_cards;
    std::optional<QList<QJsonObject>> m_tournaments;
    std::optional<QString> m_error;
};
