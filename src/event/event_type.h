#pragma once

#include <array>
#include <QByteArray>
#include <QString>
#include <QVector>

inline constexpr int kEnsembleItemCount = 11; // items 0 to 10
inline constexpr int kNameFieldCount = 10;

struct NameField {
    QString code;     // three letters, BGN to ETM
    qint16 width = 0; // entry box width in twips; 0 or less: not used
    QString label;

    bool used() const { return width > 0; }
    bool operator==(const NameField&) const = default;
};

struct EventType {
    QString code; // two digits
    QString name;
    std::array<NameField, kNameFieldCount> nameFields;
    qint16 DateLocationSwitch = 0;
    qint16 ReceptionSwitch = 0;
    qint16 Reserved = 0;
    qint16 AtHomeSwitch = 0;
    std::array<qint16, kEnsembleItemCount> ItemSwitches{};
    qint16 GuestsSwitch = 0;
    qint16 WeddingPapersSwitch = 0;
    qint16 ReceptionCountSwitch = 0;
    qint16 BrideGroomSwitch = 0;

    int number() const { return code.toInt(); }
    bool hasItem(int item) const {
        return item >= 0 && item < kEnsembleItemCount && ItemSwitches[item] != 0;
    }
    bool hasDateLocation() const { return DateLocationSwitch != 0; }
    bool hasReception() const { return ReceptionSwitch != 0; }
    bool hasGuests() const { return GuestsSwitch == -1; }
    bool hasWeddingPapers() const { return WeddingPapersSwitch == -1; }
    bool countsReceptionApart() const { return ReceptionCountSwitch == -1; }
    bool operator==(const EventType&) const = default;
};

inline constexpr const char* kEventTypeListFileName = "581204.ldr";

// The event-type list file, read as far as it goes.
struct EventTypeList {
    bool productOk = false; // the first field was the product number
    bool complete = false;  // every counted type was read
    int declaredCount = 0;
    QVector<EventType> types;
};

EventTypeList parseEventTypeList(const QByteArray& bytes);
QByteArray serializeEventTypeList(const QVector<EventType>& types);

// Reads one type record; false when the bytes end or are malformed.
class BinaryReader;
bool readEventType(BinaryReader& r, EventType& out);
