// quorvin-icons: scales the game's icon to the sizes a desktop's icon theme looks for.
//
// usage: quorvin-icons ICON.png OUTDIR SIZE...
// writes OUTDIR/<SIZE>x<SIZE>/apps/<name of ICON> for each SIZE, each scaled from ICON by
// area averaging; exits 1 with a message when the icon cannot be read or a file not written.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdio>
#include <vector>

namespace
{
int Fail(const QString& text)
{
    std::fprintf(stderr, "quorvin-icons: %s\n", text.toLocal8Bit().constData());
    return 1;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4)
        return Fail("usage: quorvin-icons ICON.png OUTDIR SIZE...");
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i)
    {
        bool ok = false;
        int size = QString::fromLatin1(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 4096)
            return Fail(QString("not a size: %1").arg(argv[i]));
        sizes.push_back(size);
    }

    QImage icon(source);
    if (icon.isNull())
        return Fail("cannot read " + source);
    if (icon.width() != icon.height())
        return Fail(source + " is not square");
    icon = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QString name = QFileInfo(source).fileName();
    for (int size : sizes)
    {
        const QString dir = QString("%1/%2x%2/apps").arg(outDir).arg(size);
        if (!QDir().mkpath(dir))
            return Fail("cannot make " + dir);
        QImage scaled =
            size == icon.width() ? icon : icon.scaledToWidth(size, Qt::SmoothTransformation);
        if (!scaled.convertToFormat(QImage::Format_ARGB32).save(dir + "/" + name, "PNG"))
            return Fail("cannot write " + dir + "/" + name);
    }
    return 0;
}
