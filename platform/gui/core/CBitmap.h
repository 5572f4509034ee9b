// A picture the kit draws: loaded from the binary's bitmap resources by number
// or made from a PixelImage. Reference counted like every kit object.
//
// draw() copies a rectangle's worth of the picture, starting at a source
// offset, into a context; source pixels outside the picture are never read
// (those destination pixels stay as they were).
#pragma once

#include <cstdint>

#include "platform/gui/core/CBaseObject.h"
#include "platform/gui/core/CDrawContext.h"
#include "platform/gui/core/CPoint.h"
#include "platform/gui/core/CRect.h"
#include "platform/gui/core/PixelImage.h"

class CBitmap : public CBaseObject {
 public:
  // The resource numbered resourceId; an empty bitmap (not loaded) when the
  // binary has none.
  explicit CBitmap(int32_t resourceId);
  explicit CBitmap(const PixelImage& image);
  explicit CBitmap(PixelImage&& image);

  bool isLoaded() const { return !image.empty(); }
  int32_t getResourceId() const { return resourceId; }
  CCoord getWidth() const { return image.width; }
  CCoord getHeight() const { return image.height; }
  const PixelImage& getImage() const { return image; }

  // Draws the picture's area of rect's size that starts at offset into rect,
  // blended at opacity alpha (0..1) and the context's global alpha.
  virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0),
                    float alpha = 1.0f);

  bool isTypeOf(const char* className) const override;

 private:
  int32_t resourceId;
  PixelImage image;
};
