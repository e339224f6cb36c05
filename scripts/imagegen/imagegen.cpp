// Draws the program's pictures and writes one resource list per bundle.
// Usage: imagegen OUTPUT_DIR
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

// bundle picks both the output folder OUTPUT_DIR/bundle/img and the resource list the name is
// written to; draw is handed the full image rectangle.
struct Picture {
    QString bundle;
    QString name;
    QSize size;
    std::function<void(QPainter&, const QRect&)> draw;
};

// Used for every picture but the skins: the whole image becomes one opaque colour.
void plainFill(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, QColor(0x20, 0x24, 0x2c));
}

// A skin: row 0 and column 0 are a transparent marker border with opaque black marks on the
// stretching columns and rows (both ranges inclusive); the rest is plain.
std::function<void(QPainter&, const QRect&)> skinFill(QColor colour, int firstColumn, int lastColumn,
                                                      int firstRow, int lastRow)
{
    // The lambda captures by value so it still holds its colour and marks after skinFill returns.
    // The fill starts at (1, 1), leaving row 0 and column 0 transparent. A QRect built from two
    // points includes both, e.g. btn_bg's columns 19 to 49 give a 31 px mark.
    return [=](QPainter& painter, const QRect& area) {
        painter.fillRect(area.adjusted(1, 1, 0, 0), colour);
        painter.fillRect(QRect(QPoint(firstColumn, 0), QPoint(lastColumn, 0)), Qt::black);
        painter.fillRect(QRect(QPoint(0, firstRow), QPoint(0, lastRow)), Qt::black);
    };
}

// Pictures are drawn and listed in this order; the bundles used are res_app and res_ui.
std::vector<Picture> pictures()
{
    std::vector<Picture> list;
    auto add = [&list](const char* bundle, const char* name, int w, int h) {
        list.push_back({QString::fromLatin1(bundle), QString::fromLatin1(name), QSize(w, h), plainFill});
    };
    add("res_app", "splash_screen_pict.png", 412, 318);
    add("res_app", "list_item_bg.png", 151, 41);
    add("res_ui", "progress_anim.png", 320, 40);
    const auto addSkin = [&list](const char* name, int w, int h, const auto& fill) {
        list.push_back({QStringLiteral("res_app"), QString::fromLatin1(name), QSize(w, h), fill});
    };
    addSkin("btn_bg.png", 69, 41, skinFill(QColor(0x30, 0x38, 0x48), 19, 49, 10, 30));
    addSkin("btn_bg_hl.png", 69, 41, skinFill(QColor(0x40, 0x70, 0xb0), 19, 49, 10, 30));
    addSkin("line_edit_bg.png", 209, 29, skinFill(QColor(0xe8, 0xe8, 0xe8), 17, 194, 7, 22));
    return list;
}

// Writes bundle_images.qrc into the output folder for each bundle, with paths relative to it
// (bundle/img/name). The map visits bundles sorted by name; names keep the order they were saved
// in. It stops with false at the first file that cannot be opened, leaving lists already written
// in place.
bool writeBundleLists(const QString& outputDir, const std::map<QString, QStringList>& files)
{
    for (const auto& [bundle, names] : files) {
        QFile qrc(outputDir + QLatin1Char('/') + bundle + QStringLiteral("_images.qrc"));
        if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QTextStream out(&qrc);
        out << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
        for (const QString& name : names)
            out << "  <file>" << bundle << "/img/" << name << "</file>\n";
        out << "</qresource>\n</RCC>\n";
    }
    return true;
}

} // namespace

// Exit codes: 2 for wrong arguments, 1 when a picture or list cannot be written, 0 on success. The
// application object is created before the argument check.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: imagegen OUTPUT_DIR\n");
        return 2;
    }
    const QString outputDir = QString::fromLocal8Bit(argv[1]);
    std::map<QString, QStringList> files;
    for (const Picture& picture : pictures()) {
        const QString dir = outputDir + QLatin1Char('/') + picture.bundle + QStringLiteral("/img");
        // The result is not checked; a folder that cannot be made shows up as a failed save below.
        QDir().mkpath(dir);
        // Filling with transparent first is what leaves a skin's marker border clear, since
        // skinFill never paints row 0 or column 0 apart from the marks.
        QImage image(picture.size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        picture.draw(painter, image.rect());
        // Painting is ended before saving, so the image is no longer open for drawing when it is
        // written.
        painter.end();
        // The format follows the .png suffix. The first failed save ends the program, so no
        // resource list is written at all.
        if (!image.save(dir + QLatin1Char('/') + picture.name)) {
            std::fprintf(stderr, "imagegen: cannot write %s\n", qPrintable(picture.name));
            return 1;
        }
        // A name joins its bundle's list only after its file was saved.
        files[picture.bundle] << picture.name;
    }
    return writeBundleLists(outputDir, files) ? 0 : 1;
}
