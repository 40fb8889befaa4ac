/*
 * Builds the one registry that pairs set types with their viewers, with the segment viewer as the
 * fallback handed to its constructor. It is filled on the first call to viewers() and returned by
 * const reference, so callers share it and cannot add entries.
 */
#include "app/acknowledgement_presenter.h"
#include "app/claim_acknowledgement_presenter.h"
#include "app/claim_status_presenter.h"
#include "app/claims_listing_presenter.h"
#include "app/eligibility_presenter.h"
#include "app/interchange_acknowledgement_presenter.h"
#include "app/remittance_listing_presenter.h"
#include "app/segment_viewer_presenter.h"
#include "app/text_message_presenter.h"
#include "app/viewer_registry.h"

namespace vellumar::app {

const ViewerRegistry& viewers() {
  // The language runs this initialiser once, even when several threads make the first call
  // together.
  static const ViewerRegistry registry = [] {
    ViewerRegistry built(segmentViewerEntry());
    built.add(claimsViewerEntry());
    built.add(remittanceViewerEntry());
    built.add(acknowledgementViewerEntry("997"));
    built.add(acknowledgementViewerEntry("999"));
    built.add(textMessageViewerEntry("864"));
    built.add(textMessageViewerEntry("275"));
    built.add(claimAcknowledgementViewerEntry());
    built.add(claimStatusViewerEntry());
    built.add(eligibilityRequestViewerEntry());
    built.add(eligibilityResponseViewerEntry());
    built.add(interchangeAcknowledgementViewerEntry());
    return built;
  }();
  return registry;
}

}  // namespace vellumar::app
