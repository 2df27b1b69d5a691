// SPDX-License-Identifier: MIT
// Inputs the fuzzers found, kept as seeds: each is read and played again
// (under the sanitizers in CI) and must be refused with the reader's
// message or drawn, never crash or run into undefined behaviour.
#include "calendar/pictures/metafile.h"
#include "platform/errors.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

class TestReliabilitySeeds : public QObject {
    Q_OBJECT

private slots:
    void metafiles_data()
    {
        QTest::addColumn<QString>("file");
        // A text record turned by the most negative 32-bit angle.
        QTest::newRow("escapement of -2^31") << "text-escapement-int-min.emf";
    }

    void metafiles()
    {
        QFETCH(QString, file);
        QFile seed(QDir(QStringLiteral(ARKELO_SOURCE_DIR "/fuzz/corpus/metafile")).filePath(file));
        QVERIFY2(seed.open(QIODevice::ReadOnly), qPrintable(seed.fileName()));
        const QByteArray bytes = seed.readAll();
        int played = 0;
        for (const bool enhanced : {true, false}) {
            try {
                const auto metafile = arkelo::pictures::Metafile::read(bytes, enhanced, 96, 96);
                QImage image(48, 32, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                QPainter painter(&image);
                metafile->play(painter, QRectF(2, 2, 44, 28));
                ++played;
            } catch (const arkelo::PictureError &e) {
                QCOMPARE(e.text(), QStringLiteral("Metafile is not valid"));
            }
        }
        QVERIFY(played > 0); // the seed reaches the player, where the fault was
    }
};

QTEST_MAIN(TestReliabilitySeeds)
#include "tst_reliability_seeds.moc"
