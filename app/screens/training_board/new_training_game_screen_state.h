#pragma once
// The form of a new training game: single or double, start score, legs and
// the players of both sides (club players or guests typed in). It closes
// with the server's reply as JSON text once the game was created, or with
// nothing. The three options are kept for the next form of this app run.

#include "rules/json_writer.h"
#include "ui/row_list.h"
#include "ui/screen_state.h"

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <optional>

struct SlotEntry {
    bool guest = false;
    std::optional<int> id; // none for a guest typed in
    QString name;
    bool operator==(const SlotEntry &) const = default;
};

class NewTrainingGameScreenState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDouble READ isDouble WRITE setDouble NOTIFY optionsChanged)
    Q_PROPERTY(int startScore READ startScore WRITE setStartScore NOTIFY optionsChanged)
    Q_PROPERTY(int legsToWin READ legsToWin WRITE setLegsToWin NOTIFY optionsChanged)
    // Per slot 0..3: {"slot", "used", "label", "icon"}; kept, told when one differs.
    Q_PROPERTY(QVariantList slots READ slotValues NOTIFY slotsChanged)
    Q_PROPERTY(bool playersLoaded READ playersLoaded NOTIFY playersLoadedChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY canStartChanged)
public:
    explicit NewTrainingGameScreenState(QObject *parent = nullptr);

    bool isDouble() const { return s_double; }
    void setDouble(bool value);
    int startScore() const { return s_startScore; }
    void setStartScore(int value);
    int legsToWin() const { return s_legsToWin; }
    void setLegsToWin(int value);

    QList<int> used() const;
    bool complete() const;
    bool creating() const { return m_creating; }
    bool canStart() const { return complete() && !m_creating; }
    bool playersLoaded() const { return m_players.has_value(); }
    const std::optional<SlotEntry> &slot(int i) const { return m_slots[i]; }
    void setSlot(int i, std::optional<SlotEntry> entry);
    const QVariantList &slotValues() const { return m_slotValues; }
    // The ids of the entries in the other used slots.
    QSet<int> taken(int slot) const;
    // The body of POST /training/games.
    OrderedJson body() const;

    Q_INVOKABLE void pick(int slot);
    Q_INVOKABLE void create();

    // For tests: the options as a new app run has them.
    static void resetOptions();

Q_SIGNALS:
    void optionsChanged();
    void slotsChanged();
    void playersLoadedChanged();
    void canStartChanged();

protected:
    void started() override;

private:
    // The slots' buttons and the start button anew, told where they differ.
    void update();
    void setCreating(bool creating);
    QCoro::Task<> loadPlayers();
    QCoro::Task<> pickSlot(int slot);
    QCoro::Task<> send();

    static bool s_double;
    static int s_startScore;
    static int s_legsToWin;
    std::array<std::optional<SlotEntry>, 4> m_slots;
    std::optional<QList<QJsonObject>> m_players;
    // The training player list as the picker takes it, made once.
    QVariantList m_playerValues;
    QVariantList m_slotValues;
    bool m_canStart = false;
    bool m_creating = false;
};

// The picker of one slot: the training players less those taken, narrowed
// by the query's words and a team or guest filter.
class TrainingPlayerPickerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList players READ players WRITE setPlayers NOTIFY playersChanged)
    Q_PROPERTY(QVariantList taken READ takenValues WRITE setTaken NOTIFY takenChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // "" for all, a team name, or the guests' value.
    Q_PROPERTY(QString team READ team WRITE setTeam NOTIFY teamChanged)
    Q_PROPERTY(QString guestsFilter READ guestsFilter CONSTANT)
    // Made once per player list.
    Q_PROPERTY(QStringList teams READ teams NOTIFY playersChanged)
    Q_PROPERTY(bool hasGuests READ hasGuests NOTIFY playersChanged)
    // {"index", "name", "guest"} of the players shown, kept and told only
    // what a typed letter or a filter changed (see RowList).
    Q_PROPERTY(RowList *hits READ hitList CONSTANT)
public:
    explicit TrainingPlayerPickerState(QObject *parent = nullptr);

    const QVariantList &players() const { return m_playerValues; }
    void setPlayers(const QVariantList &players);
    void setPlayerList(const QList<QJsonObject> &players);
    const QVariantList &takenValues() const { return m_takenValues; }
    void setTaken(const QVariantList &ids);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QString team() const { return m_team; }
    void setTeam(const QString &team);
    static QString guestsFilter();
    const QStringList &teams() const { return m_teams; }
    bool hasGuests() const { return m_hasGuests; }
    // The indexes of the players shown.
    QList<int> hits() const;
    RowList *hitList() const { return m_hits; }

    // The entry of a listed player.
    Q_INVOKABLE QVariantMap entryAt(int index) const;
    // A guest typed in: the entry, or none (an empty map) below 2 characters.
    Q_INVOKABLE QVariantMap guestEntry(const QString &name) const;

    static QStringList teamsOf(const QJsonObject &player);

Q_SIGNALS:
    void playersChanged();
    void takenChanged();
    void queryChanged();
    void teamChanged();

private:
    // What the filters read of a player, taken once per player list.
    struct Candidate {
        int id = 0;
        QString name;
        QString lowerName;
        QStringList teams;
        bool guest = false;
    };
    void updateHits();

    QList<Candidate> m_candidates;
    QVariantList m_playerValues;
    QStringList m_teams;
    bool m_hasGuests = false;
    QSet<int> m_taken;
    QVariantList m_takenValues;
    QString m_query;
    QString m_team;
    RowList *m_hits;
};
