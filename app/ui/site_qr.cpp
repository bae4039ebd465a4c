/*
 * Encodes a text as a QR code when it is set and keeps the result as an image of one pixel per
 * module, which painting only scales to the item's size.
 */
#include "site_qr.h"

#include "version.h"

#include <QPainter>
#include <qrcodegen/qrcodegen.hpp>

QString siteAddress() { return QStringLiteral(QUILLON_SITE_URL); }

QString siteHost() {
    QString host = siteAddress();
    const qsizetype scheme = host.indexOf(QLatin1String("://"));
    // Only the scheme and trailing slashes are dropped; a path in the address would stay.
    if (scheme >= 0) host.remove(0, scheme + 3);
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host;
}

QImage qrModules(const QString &text) {
    using qrcodegen::QrCode;
    using qrcodegen::QrSegment;
    try {
        const QByteArray utf8 = text.toUtf8();
        // Level L exactly: no boost to a higher level that would fit as well.
        const QrCode code = QrCode::encodeSegments(QrSegment::makeSegments(utf8.constData()), QrCode::Ecc::LOW,
                                                   QrCode::MIN_VERSION, QrCode::MAX_VERSION, -1, false);
        const int n = code.getSize();
        QImage image(n, n, QImage::Format_RGB32);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) image.setPixel(x, y, code.getModule(x, y) ? 0xFF000000 : 0xFFFFFFFF);
        return image;
    } catch (const std::exception &) {
        return {}; // too long for any version
    }
}

SiteQrCode::SiteQrCode(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setAntialiasing(false);
    // Opaque painting means the item is not cleared beforehand, so paint() must cover all of it,
    // which its white fill does even without a code.
    setOpaquePainting(true);
    setText(siteAddress());
}

void SiteQrCode::setText(const QString &text) {
    // The same text is skipped only while it has an image; one that did not fit is encoded and
    // signalled again.
    if (text == m_text && !m_modules.isNull()) return;
    m_text = text;
    m_modules = qrModules(text);
    emit textChanged();
    update();
}

void SiteQrCode::paint(QPainter *painter) {
    const QRectF target(0, 0, width(), height());
    painter->fillRect(target, Qt::white);
    if (m_modules.isNull()) return;
    // The module image scaled without smoothing: square modules, no seams.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(target, m_modules);
}
