#pragma once

#include "event/event_type.h"

#include <QVector>

// Small event types for tests: a wedding (01) with every item and a sympathy type (04)
// without dates, guests or wedding papers.
EventType testWedding();
EventType testSympathy();
QByteArray testTypeList(const QVector<EventType>& types);
