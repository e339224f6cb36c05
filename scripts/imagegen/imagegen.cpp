// Draws the program's pictures and writes one resource list per bundle.
// Usage: imagegen OUTPUT_DIR
#include "catalogue.h"
#include "skinmarks.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>
#include <map>

namespace {

using Orvik::ImageGen::Picture;

QImage draw(const Picture& picture)
{
    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRect content = picture.marks ? Orvik::ImageGen::skinContentRect(picture.size) : image.rect();
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setClipRect(content);
    picture.paint(painter, content);
    painter.end();
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (picture.marks)
        Orvik::ImageGen::writeSkinMarks(image, *picture.marks);
    return image;
}

// Reads the written file back: it must have the picture's size and, for a skin, exact marks.
QString writtenProblem(const QString& path, const Picture& picture)
{
    const QImage written(path);
    if (written.size() != picture.size)
        return QStringLiteral("the written file does not have the picture's size");
    return picture.marks ? Orvik::ImageGen::skinMarksProblem(written, *picture.marks) : QString();
}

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

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: imagegen OUTPUT_DIR\n");
        return 2;
    }
    const QString outputDir = QString::fromLocal8Bit(argv[1]);
    std::map<QString, QStringList> files;
    for (const Picture& picture : Orvik::ImageGen::catalogue()) {
        const QString dir = outputDir + QLatin1Char('/') + picture.bundle + QStringLiteral("/img");
        const QString path = dir + QLatin1Char('/') + picture.name;
        QDir().mkpath(dir);
        if (!draw(picture).save(path)) {
            std::fprintf(stderr, "imagegen: cannot write %s\n", qPrintable(path));
            return 1;
        }
        const QString problem = writtenProblem(path, picture);
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "imagegen: %s: %s\n", qPrintable(picture.name), qPrintable(problem));
            return 1;
        }
        files[picture.bundle] << picture.name;
    }
    if (!writeBundleLists(outputDir, files)) {
        std::fprintf(stderr, "imagegen: cannot write the resource lists in %s\n", qPrintable(outputDir));
        return 1;
    }
    return 0;
}
