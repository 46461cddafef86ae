#include "setupplatform.h"

#include <QFileInfo>
#include <QStringList>

QString QtFileFilter(const QString &aFilter)
{
    const QStringList parts = aFilter.split(u'|');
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

QString withDefaultExtension(const QString &aFileName, const QString &defaultExt)
{
    if (aFileName.isEmpty() || defaultExt.isEmpty())
        return aFileName;
    const QString fileName = QFileInfo(aFileName).fileName();
    // Any dot counts: "name." is how an operator asks for a name without an extension.
    if (fileName.isEmpty() || fileName.contains(u'.'))
        return aFileName;
    return aFileName + u'.' + defaultExt;
}
