/*
 * Case-insensitive Windows-style wildcard matching, plus two folder lookups built on Qt's
 * directory listing: findFiles passes each listed name through matchesFilePattern, and
 * findFileNoCase tries the name as given before scanning the listing for a case-insensitive equal.
 */
#include "platform/file_patterns.h"

#include <QDir>

bool matchesFilePattern(const QString& name, const QString& pattern) {
    // Iterative wildcard match with backtracking on the last '*'.
    qsizetype n = 0, p = 0, star = -1, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == u'?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            // The last '*' and the name position it started absorbing at are remembered; on a
            // later mismatch that star takes one more character and matching resumes after it.
            star = p++;
            mark = n;
        } else if (star >= 0) {
            // Example: for name "abc" and pattern "*c", 'a' fails against 'c', so mark moves to 1,
            // then 'b' fails and mark moves to 2, where 'c' matches and the pattern is used up.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "ab*" matches "ab".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

QStringList findFiles(const QString& folder, const QString& pattern) {
    QStringList out;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const auto& n : names)
        if (matchesFilePattern(n, pattern))
            out << n;
    out.sort(Qt::CaseInsensitive);
    return out;
}

QString findFileNoCase(const QString& folder, const QString& name) {
    // When the name exists as given, it is returned unchanged without listing the folder.
    if (QFileInfo::exists(QDir(folder).filePath(name)))
        return name;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const auto& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}
