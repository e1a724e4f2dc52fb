/*
 * Shapes lines of text on a worker thread ahead of use, and hands the results to keepShaped on the
 * calling thread. request queues a batch. The worker takes batches one at a time, shapes each line
 * with its own font objects, and stores plain glyph numbers and positions. collect waits until
 * nothing is queued or in progress, then rebuilds glyph runs with the caller's raw font. A shape
 * is kept only when it forms a single left-to-right run in the face's own raw font, or has no runs
 * at all.
 */
#include "platform/shape_ahead.h"

#include "platform/shaped_text.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <QThread>
#include <vector>

namespace {

// A line shaped on the second thread: its glyphs as numbers in the face itself.
struct PlainShape {
    // This is true for a line that shaped to no runs at all. With more than one run it stays
    // false.
    bool inFace = false;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    double width = 0;
    double ascent = 0;
};

struct Batch {
    FontSpec font;
    QStringList lines;
    std::vector<PlainShape> shapes; // when done, one per line
};

// The worker's own font objects, by face: they stay on the thread that made them.
class WorkerFaces {
public:
    struct Made {
        FontSpec font;
        QFont face;
        QRawFont own;
    };
    // The key leaves out the point size, so one shaping face serves every size of a font.
    const Made& of(const FontSpec& font) {
        for (const Made& m : made_)
            if (m.font.name == font.name && m.font.bold == font.bold &&
                m.font.italic == font.italic)
                return m;
        const QFont face = shapingFace(font);
        return made_.emplace_back(Made{font, face, QRawFont::fromFont(face)});
    }

private:
    std::vector<Made> made_;
};

PlainShape plainShape(const WorkerFaces::Made& made, const QString& text) {
    const ShapedText shaped = shapeLine(made.face, text);
    PlainShape plain;
    plain.width = shaped.width;
    plain.ascent = shaped.ascent;
    plain.inFace = shaped.runs.isEmpty();
    if (shaped.runs.size() == 1) {
        const QGlyphRun& run = shaped.runs.front();
        // A fallback face or a right-to-left run makes the line not kept, so it is shaped again
        // where it is used.
        plain.inFace = run.rawFont() == made.own && !run.flags().testFlag(QGlyphRun::RightToLeft);
        plain.glyphs = run.glyphIndexes();
        plain.positions = run.positions();
    }
    return plain;
}

ShapedText fromPlain(const QRawFont& own, const PlainShape& plain) {
    ShapedText shaped{{}, plain.width, plain.ascent};
    // A shape with no glyphs still carries its width and ascent.
    if (plain.glyphs.isEmpty())
        return shaped;
    QGlyphRun run;
    run.setRawFont(own);
    run.setGlyphIndexes(plain.glyphs);
    run.setPositions(plain.positions);
    shaped.runs.push_back(run);
    return shaped;
}

} // namespace

struct ShapeAhead::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Batch> waiting; // asked for, not yet shaped
    std::deque<Batch> done;
    // The worker pops a batch before shaping it, so an empty waiting queue alone does not mean the
    // work is finished.
    bool busy = false; // the worker holds a batch
    bool stop = false;
    QThread* thread = nullptr;

    void run() {
        WorkerFaces faces;
        for (;;) {
            Batch batch;
            {
                std::unique_lock lock(mutex);
                // stop is checked first, so batches still waiting when the object is destroyed are
                // dropped.
                changed.wait(lock, [&] { return stop || !waiting.empty(); });
                if (stop)
                    return;
                batch = std::move(waiting.front());
                waiting.pop_front();
                busy = true;
            }
            // Shaping runs outside the lock, so request can queue more batches meanwhile.
            const WorkerFaces::Made& made = faces.of(batch.font);
            for (const QString& text : batch.lines)
                batch.shapes.push_back(plainShape(made, text));
            {
                const std::lock_guard lock(mutex);
                done.push_back(std::move(batch));
                busy = false;
            }
            // One condition variable serves both sides. This wakes collect, which waits on it for
            // the work to finish.
            changed.notify_all();
        }
    }
};

ShapeAhead::ShapeAhead() : state_(std::make_unique<State>()) {
    // The raw State pointer stays valid because the destructor waits for the thread before state_
    // is freed.
    state_->thread = QThread::create([s = state_.get()] { s->run(); });
    state_->thread->start();
}

ShapeAhead::~ShapeAhead() {
    {
        const std::lock_guard lock(state_->mutex);
        state_->stop = true;
    }
    state_->changed.notify_all();
    // The thread is joined before it is deleted, and before State goes away with it.
    state_->thread->wait();
    delete state_->thread;
}

void ShapeAhead::request(const FontSpec& font, const QStringList& lines) {
    // Without its thread (none could be started) every line is shaped where it is used.
    if (!state_->thread->isRunning())
        return;
    QStringList wanted;
    for (const QString& text : lines)
        if (scalesWithSize(text) && !wanted.contains(text))
            wanted << text;
    {
        const std::lock_guard lock(state_->mutex);
        state_->waiting.push_back(Batch{font, wanted, {}});
    }
    state_->changed.notify_all();
}

void ShapeAhead::collect() {
    std::deque<Batch> done;
    {
        std::unique_lock lock(state_->mutex);
        // This blocks until every requested batch is shaped. With nothing requested it returns at
        // once.
        state_->changed.wait(lock, [&] { return state_->waiting.empty() && !state_->busy; });
        done.swap(state_->done);
    }
    for (const Batch& batch : done) {
        // The glyph numbers are turned back into runs with the calling thread's own raw font for
        // that font.
        const QRawFont own = ownGlyphs(batch.font);
        for (std::size_t i = 0; i < batch.shapes.size(); ++i)
            if (batch.shapes[i].inFace)
                keepShaped(batch.font, batch.lines[qsizetype(i)], fromPlain(own, batch.shapes[i]));
    }
}
