#include "setupplatform.h"

#include <QFileInfo>
#include <QStringList>

QString qtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts come in pairs; a trailing description without a pattern is dropped rather than
    // turned into a filter that matches nothing.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString &pattern : patterns)
            pattern = pattern.trimmed();
        filters.append(parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString withDefaultExtension(const QString &fileName, const QString &defaultExt)
{
    if (fileName.isEmpty() || defaultExt.isEmpty())
        return fileName;
    const QString name = QFileInfo(fileName).fileName();
    // Any dot counts: "name." is how an operator asks for a name without an extension.
    if (name.isEmpty() || name.contains(u'.'))
        return fileName;
    return fileName + u'.' + defaultExt;
}
