// The picture loader: its three messages, the empty picture, and no allocation
// for a size that the file cannot hold.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "core/errors.h"
#include "ui/qt/picture_loader.h"

namespace {

// Test file names are appended to this directly, so the defined path has to end with a slash.
const std::string kFixtures = TOVREL_FIXTURES;

// The message of the loader's error, or "" when the picture loaded.
QString LoadError(const std::string& path) {
  // The picture itself is dropped. An exception of another type passes through and fails the
  // calling test instead of being taken for a message.
  try {
    tovrel::LoadBitmapFile(path);
    return {};
  } catch (const tovrel::Exception& error) {
    return QString::fromStdString(error.Message());
  }
}

}  // namespace

class PictureLoaderTest : public QObject {
  Q_OBJECT
 private slots:
  void DecodesAValidBitmapPixelForPixel() {
    const QImage picture = tovrel::LoadBitmapFile(kFixtures + "valid.bmp");
    QCOMPARE(picture.size(), QSize(3, 2));
    // The three samples touch both rows and all three columns, so a mix-up of row or column order
    // can show.
    QCOMPARE(picture.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(picture.pixel(1, 0), qRgb(0, 0, 0));
    QCOMPARE(picture.pixel(2, 1), qRgb(128, 128, 128));
  }

  void AnEmptyFileIsAnEmptyPicture() {
    // A throw would fail this test, so zero bytes count as a picture, while 13 bytes below are an
    // error.
    QVERIFY(tovrel::LoadBitmapFile(kFixtures + "empty.bmp").isNull());
  }

  void FailsWithTheLoadersMessage_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("a file cut off in its pixels") << "truncated.bmp"
                                                  << "Stream read error";
    // A bitmap's file header takes 14 bytes, so this file ends one byte short of it.
    QTest::newRow("a file of 13 bytes") << "thirteen_bytes.bmp"
                                        << "Stream read error";
    // Even at one bit a pixel this would need 1.25 GB, so the file runs out of data just as the
    // cut-off one does.
    QTest::newRow("a header that asks for ten thousand million pixels in 78 bytes")
        << "huge_declared.bmp"
        << "Stream read error";
    QTest::newRow("no BM signature") << "bad_signature.bmp"
                                     << "Bitmap image is not valid";
    QTest::newRow("a damaged header: zero planes") << "zero_planes.bmp"
                                                   << "Bitmap image is not valid";
  }
  void FailsWithTheLoadersMessage() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    QCOMPARE(LoadError(kFixtures + file.toStdString()), message);
  }

  void AMissingFileOrFolderNamesTheFullPath() {
    QTemporaryDir dir;
    const std::string missingFile = dir.path().toStdString() + "/cajg2.bmp";
    QCOMPARE(LoadError(missingFile), QString::fromStdString("Cannot open file " + missingFile));
    const std::string missingFolder = dir.path().toStdString() + "/grafika/cajg2.bmp";
    QCOMPARE(LoadError(missingFolder), QString::fromStdString("Cannot open file " + missingFolder));
  }

  void AFolderInPlaceOfTheFileCannotBeOpened() {
    QTemporaryDir dir;
    // Linux lets a folder be opened for reading and fails only the read itself, so this pins the
    // open message against "Stream read error".
    QVERIFY(QDir(dir.path()).mkdir("cajg2.bmp"));
    const std::string path = dir.path().toStdString() + "/cajg2.bmp";
    QCOMPARE(LoadError(path), QString::fromStdString("Cannot open file " + path));
  }

  void ReadsTheFileAnewAtEveryCall() {
    QTemporaryDir dir;
    const QString path = dir.filePath("cajg2.bmp");
    QVERIFY(QFile::copy(QString::fromStdString(kFixtures + "red.bmp"), path));
    QCOMPARE(tovrel::LoadBitmapFile(path.toStdString()).pixel(0, 0), qRgb(255, 0, 0));
    // QFile::copy refuses to overwrite, so the red file has to go first. The path stays the same,
    // and a result cached by path would still be red.
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::copy(QString::fromStdString(kFixtures + "blue.bmp"), path));
    QCOMPARE(tovrel::LoadBitmapFile(path.toStdString()).pixel(0, 0), qRgb(0, 0, 255));
  }
};

QTEST_GUILESS_MAIN(PictureLoaderTest)
#include "picture_loader_test.moc"
