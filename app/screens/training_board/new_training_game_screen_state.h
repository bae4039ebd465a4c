#pragma once
// The form of a new training game: single or double, start score, legs and
// the players of both sides (club players or guests typed in). It closes
// with the server's reply as JSON text once the game was created, or with
// nothing. The three options are kept for the next form of this app run.

#include "rules/json_writer.h"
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
    Q_PROPERTY(bool isDouble READ isDouble WRITE setDouble NOTIFY changed)
    Q_PROPERTY(int startScore READ startScore WRITE setStartScore NOTIFY changed)
    Q_PROPERTY(int legsToWin READ legsToWin WRITE setLegsToWin NOTIFY changed)
    // Per slot 0..3: {"slot", "used", "label", "icon"}.
    Q_PROPERTY(QVariantList slots READ slotValues NOTIFY changed)
    Q_PROPERTY(bool playersLoaded READ playersLoaded NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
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
    QVariantList slotValues() const;
    // The ids of the entries in the other used slots.
    QSet<int> taken(int slot) const;
    // The body of POST /training/games.
    OrderedJson body() const;

    Q_INVOKABLE void pick(int slot);
    Q_INVOKABLE void create();

    // For tests: the options as a new app run has them.
    static void resetOptions();

protected:
    void started() override;

private:
    QCoro::Task<> loadPlayers();
    QCoro::Task<> pickSlot(int slot);
    QCoro::Task<> send();

    static bool s_double;
    static int s_startScore;
    static int s_legsToWin;
    std::array<std::optional<SlotEntry>, 4> m_slots;
    std::optional<QList<QJsonObject>> m_players;
    bool m_creating = false;
};

// The picker of one slot: the training players less those taken, narrowed
// by the query's words and a team or guest filter.
class TrainingPlayerPickerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList players READ players WRITE setPlayers NOTIFY changed)
    Q_PROPERTY(QVariantList taken READ takenValues WRITE setTaken NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // "" for all, a team name, or the guests' value.
    Q_PROPERTY(QString team READ team WRITE setTeam NOTIFY changed)
    Q_PROPERTY(QString guestsFilter READ guestsFilter CONSTANT)
    Q_PROPERTY(QStringList teams READ teams NOTIFY changed)
    Q_PROPERTY(bool hasGuests READ hasGuests NOTIFY changed)
    // {"index", "name", "guest"} of the players shown.
    Q_PROPERTY(QVariantList hits READ hitValues NOTIFY changed)
public:
    using QObject::QObject;

    QVariantList players() const;
    void setPlayers(const QVariantList &players);
    void setPlayerList(QList<QJsonObject> players);
    QVariantList takenValues() const;
    void setTaken(const QVariantList &ids);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QString team() const { return m_team; }
    void setTeam(const QString &team);
    static QString guestsFilter();
    QStringList teams() const;
    bool hasGuests() const;
    QList<int> hits() const;
    QVariantList hitValues() const;

    // The entry of a listed player.
    Q_INVOKABLE QVariantMap entryAt(int index) const;
    // A guest typed in: the entry, or none (an empty map) below 2 characters.
    Q_INVOKABLE QVariantMap guestEntry(const QString &name) const;

    static QStringList teamsOf(const QJsonObject &player);

Q_SIGNALS:
    void changed();

private:
    QList<QJsonObject> m_players;
    QSet<int> m_taken;
    QString m_query;
    QString m_team;
};
