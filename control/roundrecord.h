#pragma once
// Where a round stands, as the round journal keeps it on disk: the clocks and the face, the
// end count and the settings file in use, in a small JSON document of its own. Reading one
// back trusts nothing: a file that is damaged, cut short, empty or not a journal at all is
// refused with the reason, and the program starts as if there were none.

#include "clockfacepublisher.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct RoundRecord {
    FaceSnapshot face;
    bool countingEnds = false;
    int endPosition = 0;  // the end counter's position, over practice and scoring ends
    QString settingsFile; // the settings file in use; empty: the defaults
    qint64 savedAtMs = 0; // UTC, milliseconds since 1970
    quint64 sequence = 0; // counts the records of one run; a heartbeat names the one it follows

    bool operator==(const RoundRecord &) const = default;
};

namespace roundRecord {

// More is not a journal of ours.
inline constexpr qint64 cLargestRecord = 256 * 1024;

QByteArray encode(const RoundRecord &record);
// The record in data; nothing, with why set, when data is not a whole journal of this format.
std::optional<RoundRecord> decode(const QByteArray &data, QString &why);

} // namespace roundRecord
