#pragma once
// The QR code of the product's web site, for the scoreboard's waiting page:
// level L, the smallest version that holds the address, black modules
// without gaps on white and no quiet zone of its own (the tile's white
// margin serves as one). SiteQr.qml lays out the tile and its caption.

#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The site address (a setting of the build) and its host name.
QString siteAddress();
QString siteHost();

// One pixel per module, black on white; a null image when the text does
// not fit into a QR code.
QImage qrModules(const QString &text);

class SiteQrCode : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int modules READ modules NOTIFY textChanged)
    Q_PROPERTY(QString address READ address CONSTANT)
    Q_PROPERTY(QString host READ host CONSTANT)
    // What screen readers say of the code.
    Q_PROPERTY(QString description READ description CONSTANT)
public:
    explicit SiteQrCode(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    int modules() const { return m_modules.width(); }
    QString address() const { return siteAddress(); }
    QString host() const { return siteHost(); }
    QString description() const { return QStringLiteral("QR-Code zu ") + siteHost(); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
    QImage m_modules;
};
