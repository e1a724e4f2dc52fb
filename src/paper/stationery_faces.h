#pragma once

#include <optional>
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>

// The stationery faces: a short list of classic faces that the lettering choice offers
// before every font of the system, and the face each event type's new events start on.
// An installation file, built and checked by the data builder.

inline constexpr const char* kStationeryFacesFileName = "lettering.json";

struct StationeryFace {
    QString id; // stable name within the file
    QString family;
    bool bold = false;
    bool italic = false;
    QString label;       // "Chancery"
    QString description; // one line on what it suits
    // Items (0 to 9) it is not offered for, each with why.
    QMap<int, QString> withheld;

    bool offeredFor(int item) const { return !withheld.contains(item); }
    bool operator==(const StationeryFace&) const = default;
};

struct StationeryFaces {
    QVector<StationeryFace> faces;
    QMap<QString, QString> typeDefaults; // event type code ("01") -> face id

    const StationeryFace* find(const QString& id) const;
    // The face a new event of the type starts on; nothing when the type has none.
    const StationeryFace* defaultFor(const QString& typeCode) const;
    // The face of the list that a font choice is; nothing for any other font.
    const StationeryFace* match(const QString& family, bool bold, bool italic) const;
    bool operator==(const StationeryFaces&) const = default;
};

QByteArray serializeStationeryFaces(const StationeryFaces& faces);
// Nothing, with the reason, for a file that is not a list of faces; a default that
// names no face of the list is dropped.
std::optional<StationeryFaces> parseStationeryFaces(const QByteArray& bytes,
                                                    QString* error = nullptr);
