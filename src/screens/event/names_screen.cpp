/*
 * Builds one label-and-box row for each of the event type's kNameFieldCount name slots. Each
 * slot's code picks the event field that fills its box. Rows the type does not use, or whose code
 * maps to no field, stay in the grid but are hidden. store gathers the text of every box, hidden
 * ones included, and hands all of it with the event type to storeNameFields.
 */
#include "screens/event/names_screen.h"

#include "event/data_entry.h"
#include "platform/help_file.h"
#include "state/data_module.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NamesScreen::NamesScreen(DataModule& dm, QWidget* opener)
    : DataEntryWindow(dm, opener, usageLogLabel(), HelpContext::Names) {
    setObjectName(QStringLiteral("data_names"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 10, 12, 10);
    auto* frame = new QGroupBox(QStringLiteral("Names and other information"), this);
    frame->setObjectName(QStringLiteral("frame_names"));
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    // Column 2 holds no widgets. It soaks up the spare width, so the fixed-width boxes stay
    // against their labels.
    grid->setColumnStretch(2, 1);

    const EventType& type = dm_.eventType;
    for (int i = 0; i < kNameFieldCount; ++i) {
        const NameField& f = type.nameFields[i];
        // A negative index means the code names no name field. That box starts empty, and its row
        // is hidden below.
        const int field = nameFieldIndex(f.code);
        labels_[i] = new QLabel(f.label, frame);
        labels_[i]->setObjectName(QStringLiteral("lb_vName_%1").arg(i));
        labels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        boxes_[i] = makeEntry(QStringLiteral("tb_vName_%1").arg(i),
                              field >= 0 ? dm_.event.fields[field] : QString(), frame);
        labels_[i]->setBuddy(boxes_[i]);
        grid->addWidget(labels_[i], i, 0);
        grid->addWidget(boxes_[i], i, 1, Qt::AlignLeft);
        // A row the event type does not use, or whose code names no name field.
        if (!f.used() || field < 0) {
            labels_[i]->hide();
            boxes_[i]->hide();
        } else {
            // The slot's width is in twips and is turned into pixels here.
            boxes_[i]->setFixedWidth(twipsToPx(f.width));
        }
    }
    root->addWidget(frame);

    auto* note = new QLabel(QStringLiteral("This information is automatically applied to Wordings. "
                                           "Later, when reviewing Wordings, you can edit the "
                                           "Wordings for each ensemble paper to create your own "
                                           "custom Wording."),
                            this);
    note->setObjectName(QStringLiteral("lbl_note"));
    note->setWordWrap(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(note, 1);
    bottom->addSpacing(16);
    bottom->addWidget(makeReturnButton(), 0, Qt::AlignBottom);
    root->addLayout(bottom);
    root->addStretch(1);
    fitToContent(9375);
}

void NamesScreen::store() {
    // Every slot is sent in row order, including hidden rows. storeNameFields works out which ones
    // apply to this event type.
    std::array<QString, kNameFieldCount> texts;
    for (int i = 0; i < kNameFieldCount; ++i)
        texts[i] = boxes_[i]->text();
    storeNameFields(dm_.event, dm_.eventType, texts);
}
