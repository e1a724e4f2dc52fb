#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QVector>
#include <stdexcept>

// A mistake in a source file: the build stops with this message.
class BuildError : public std::runtime_error {
public:
    explicit BuildError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct BuildContext {
    QString sourceDir; // data/
    QString outDir;    // the application folder being built
};

// Reads a source file whole; throws when it cannot.
QByteArray readSource(const BuildContext& ctx, const QString& relativePath);
// Parses a JSON source; throws with the file and position of a syntax error.
QJsonValue readJsonSource(const BuildContext& ctx, const QString& relativePath);
// Writes an output file into the application folder (replacing it).
void writeOutput(const BuildContext& ctx, const QString& name, const QByteArray& bytes);

struct EventType;
// The checked event types of event_types.json, for the steps that build per type.
QVector<EventType> readEventTypeSources(const BuildContext& ctx);

// The build steps; each throws BuildError on a mistake.
void buildEventTypes(const BuildContext& ctx);
void buildNewConfig(const BuildContext& ctx);
void buildHelp(const BuildContext& ctx);
void buildArtwork(const BuildContext& ctx);
void buildPaper(const BuildContext& ctx);
void buildWordings(const BuildContext& ctx);
void buildLettering(const BuildContext& ctx);
void buildPrograms(const BuildContext& ctx);
void buildLabels(const BuildContext& ctx);
void buildTour(const BuildContext& ctx);
