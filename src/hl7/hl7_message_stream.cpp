/*
 * Builds message views by two routes: one picks a single message out of a finished segment list,
 * the other loads the bytes and cuts them into messages in one walk, handing each to a callback.
 * The views hold string_views, not copies, so they are good only while the bytes behind them live.
 */
#include "hl7/hl7_message_stream.h"

#include "hl7/hl7_segment_walk.h"
#include "hl7/hl7_texts.h"

namespace vellumar::hl7 {

Hl7MessageView messageView(const Hl7Segments& segments, std::size_t message) {
  Hl7MessageView view;
  const std::size_t first = segments.messageFirstSegment(message);
  // A first segment of 0 leaves the default view: number 0 and no segments.
  if (first == 0) return view;
  view.number = message;
  const std::size_t count = segments.messageSegmentCount(message);
  view.segments.reserve(count);
  for (std::size_t k = first; k < first + count; ++k) view.segments.push_back(segments.segment(k));
  view.delimiters = segments.delimiters(first);
  return view;
}

Hl7ReadStatus forEachMessage(const std::string& path, shell::Progress& progress,
                             const std::function<void(const Hl7MessageView&)>& visit) {
  return forEachMessage(shell::ReadOnlyFile(path), progress, visit);
}

Hl7ReadStatus forEachMessage(const shell::ReadOnlyFile& file, shell::Progress& progress,
                             const std::function<void(const Hl7MessageView&)>& visit) {
  progress.open(kMeterTitle, kMeterCaption);
  bool cancelled = false;
  std::shared_ptr<x12::TextStore> store = loadHl7Bytes(file, progress, cancelled);
  // A null store without a cancel ends as Read with no visit made, so Read alone does not mean
  // that a message was seen.
  if (store == nullptr) {
    progress.close();
    return cancelled ? Hl7ReadStatus::Cancelled : Hl7ReadStatus::Read;
  }
  // One view serves the whole walk: clear() empties the vector but keeps its capacity, so later
  // messages seldom allocate.
  Hl7MessageView message;
  auto finish = [&] {
    // Nothing is gathered before the first MSH or after a batch line, so finish can be called at
    // every header without visiting a message twice.
    if (message.number > 0 && !message.segments.empty()) visit(message);
    message.segments.clear();
  };
  std::size_t number = 0;
  bool inMessage = false;
  const bool walked = detail::walkSegments(store->data(), store->size(), &progress,
                                           [&](char* start, std::size_t length, bool) {
                                             if (length == 0)
                                               return;  // empty lines belong to no message
                                             const std::string_view text(start, length);
                                             switch (detail::headerKind(text)) {
                                               case detail::HeaderKind::Message:
                                                 finish();
                                                 inMessage = true;
                                                 message.number = ++number;
                                                 message.delimiters = readDelimiters(text);
                                                 break;
                                               case detail::HeaderKind::BatchHeader:
                                               case detail::HeaderKind::BatchTrailer:
                                                 finish();
                                                 inMessage = false;
                                                 // Batch lines are not pushed, and what follows them
                                                 // is dropped until the next MSH: MSH, PID, BTS, NTE,
                                                 // MSH visits message 1 with two segments and loses
                                                 // the NTE.
                                                 return;
                                               case detail::HeaderKind::None:
                                                 if (!inMessage) return;
                                                 break;
                                             }
                                             message.segments.push_back(text);
                                           });
  // No header follows the last message, so it is handed over here; after a cancel it may be
  // incomplete and is withheld.
  if (walked) finish();
  progress.close();
  return walked ? Hl7ReadStatus::Read : Hl7ReadStatus::Cancelled;
}

}  // namespace vellumar::hl7
