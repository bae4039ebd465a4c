#pragma once
// What a start with a kept login needs: the test league program on a port of
// its own, for the login to resume against, and the store that a user's
// earlier runs leave.

#include "core/preference_keys.h"
#include "core/preferences.h"
#include "support/test_env.h"
#include "window_bench.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTcpServer>

class League {
public:
    explicit League(const QString &binDir) {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        m_port = probe.serverPort();
        probe.close();
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(binDir + QStringLiteral("/league-server"), {QStringLiteral("--port"), QString::number(m_port)});
        if (!m_process.waitForStarted(10000)) qFatal("the test league did not start");
        if (!waitUntil([this] { return !token().isEmpty(); }, 20000, 100)) qFatal("the test league gives no login");
    }
    ~League() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) m_process.kill();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    // A token the league takes: a login's.
    QString token() {
        QNetworkRequest request(QUrl(url() + QStringLiteral("/api/auth/login")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply *reply = m_net.post(request, QJsonDocument(QJsonObject{{"login", "nordstadt@testliga.de"},
                                                                            {"password", "darts"}}).toJson());
        waitUntil([reply] { return reply->isFinished(); }, 2000, 10);
        reply->deleteLater();
        return QJsonDocument::fromJson(reply->readAll()).object().value("token").toString();
    }

private:
    quint16 m_port = 0;
    QProcess m_process;
    QNetworkAccessManager m_net;
};

// The store as a user's earlier runs leave it: the server at `serverUrl`, a
// kept login, device settings, remembered players and a last setup.
inline void keepStore(const QString &appData, const QString &serverUrl) {
    Preferences prefs(dataFolderIn(appData) + QStringLiteral("/preferences.ini"));
    prefs.writeText(PrefKeys::serverUrl, serverUrl);
    prefs.writeText(PrefKeys::email, QStringLiteral("nordstadt@testliga.de"));
    prefs.writeBool(PrefKeys::remember, true);
    prefs.writeInt(PrefKeys::board, 3);
    prefs.writeText(PrefKeys::venue, QStringLiteral("Vereinsheim"));
    prefs.writeText(PrefKeys::palette, QStringLiteral("dark"));
    prefs.writeBool(PrefKeys::hintCaller, true);
    prefs.writeBool(PrefKeys::hintPalette, true);
    prefs.writeTextList(PrefKeys::localPlayers, {QStringLiteral("Anna Berg"), QStringLiteral("Jörg Müller"), QStringLiteral("Uwe Seeler")});
    prefs.writeTextList(PrefKeys::lastLocalSetup, {QStringLiteral("startScore:501"), QStringLiteral("legs:3")});
    prefs.writeTextList(PrefKeys::favLeagues, {QStringLiteral("1"), QStringLiteral("4")});
}
