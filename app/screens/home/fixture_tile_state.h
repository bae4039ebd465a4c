#pragma once
// The card of one fixture: date, forfeit, league and venue, the status, the
// teams and the score. A tap opens the fixture report, unless the owner
// takes the tap itself.

#include "ui/screen_state.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// The facts line: date · "Nichtantritt" · league (with a tap of the owner) · venue.
QString fixtureFacts(const QJsonObject &fixture, bool withLeague);
// "3 : 2" once the fixture has begun, "vs" while it is scheduled; a missing
// count reads "–".
QString fixtureScore(const QJsonObject &fixture);

class FixtureTileState : public ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap fixture READ fixture WRITE setFixture NOTIFY fixtureChanged)
    // The owner handles the tap (and the league name shows).
    Q_PROPERTY(bool ownTap MEMBER m_ownTap NOTIFY fixtureChanged)
    Q_PROPERTY(QString facts READ facts NOTIFY fixtureChanged)
    Q_PROPERTY(QString score READ score NOTIFY fixtureChanged)
    Q_PROPERTY(QString homeName READ homeName NOTIFY fixtureChanged)
    Q_PROPERTY(QString awayName READ awayName NOTIFY fixtureChanged)
    Q_PROPERTY(QString status READ status NOTIFY fixtureChanged)
public:
    using ScreenState::ScreenState;
    QVariantMap fixture() const { return m_fixture.toVariantMap(); }
    void setFixture(const QVariantMap &fixture);
    QString facts() const { return fixtureFacts(m_fixture, m_ownTap); }
    QString score() const { return fixtureScore(m_fixture); }
    QString homeName() const;
    QString awayName() const;
    QString status() const;

    Q_INVOKABLE void tap();
    QCoro::Task<> openReport();

Q_SIGNALS:
    void fixtureChanged();
    // The owner's tap.
    void tapped();
    // A fixture report that this tile opened was closed.
    void reportClosed();

private:
    QJsonObject m_fixture;
    bool m_ownTap = false;
};
