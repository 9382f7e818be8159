/*
 * Copies a viewable window's pixels from the X server and passes them to rgbaFromPixels. Each read
 * checks the window's attributes, tries the shared memory segment if that is still enabled, and
 * otherwise falls back to a plain XGetImage. The XImage header and its segment survive between
 * reads; image_, segment_ and segmentSize_ describe one attached segment and must change together.
 */
#include "linux/x11/window_image.hpp"

#include "linux/x11/pixel_conversion.hpp"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace orvik::linux_desktop {

namespace {

PixelLayout layoutOf(const XImage& image) {
    return {image.depth,
            image.bits_per_pixel,
            image.byte_order == LSBFirst,
            static_cast<std::uint32_t>(image.red_mask),
            static_cast<std::uint32_t>(image.green_mask),
            static_cast<std::uint32_t>(image.blue_mask)};
}

platform::ImageRef converted(const XImage& image, int width, int height) {
    return rgbaFromPixels(reinterpret_cast<const std::uint8_t*>(image.data), width, height,
                          image.bytes_per_line, layoutOf(image));
}

} // namespace

WindowImageReader::WindowImageReader(Display* display)
    : display_(display), sharedMemory_(XShmQueryExtension(display)) {}

WindowImageReader::~WindowImageReader() {
    releaseSegment();
}

// The server detaches first, and XSync waits until it has done so before the mapping is removed
// here. The data pointer is cleared because that memory belongs to shmat and shmdt, not to
// XDestroyImage. Without an image this does nothing, so a repeated call is harmless.
void WindowImageReader::releaseSegment() {
    if (!image_)
        return;
    XShmDetach(display_, &segment_);
    XSync(display_, False);
    image_->data = nullptr;
    XDestroyImage(image_);
    shmdt(segment_.shmaddr);
    image_ = nullptr;
    segmentSize_ = 0;
    segment_ = {};
}

// One image over one segment, rebuilt when the window's visual, depth or size
// changes; the segment itself is replaced only when it is too small.
XImage* WindowImageReader::sharedImage(Visual* visual, int depth, int width, int height) {
    if (image_ && image_->width == width && image_->height == height && image_->depth == depth)
        return image_;
    // Only a header so far: its bytes_per_line, padding included, tells how many bytes the pixels
    // need.
    XImage* image =
        XShmCreateImage(display_, visual, depth, ZPixmap, nullptr, &segment_, width, height);
    if (!image)
        return nullptr;
    const std::size_t size = static_cast<std::size_t>(image->bytes_per_line) * height;
    // A 100 by 50 window at 400 bytes a line needs a 20000-byte segment. A later 80 by 50 one at
    // 320 needs 16000, so only the header is replaced and segmentSize_ stays 20000.
    if (image_ && size <= segmentSize_) {
        image_->data = nullptr;
        XDestroyImage(image_);
        image->data = segment_.shmaddr;
        image_ = image;
        return image_;
    }
    image->data = nullptr;
    XDestroyImage(image);
    releaseSegment();
    image = XShmCreateImage(display_, visual, depth, ZPixmap, nullptr, &segment_, width, height);
    if (!image)
        return nullptr;
    segment_.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        XDestroyImage(image);
        return nullptr;
    }
    segment_.shmaddr = image->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    // shmat reports failure as -1, not null. XSync makes the server handle the attach before the
    // segment is marked for removal. A refusal by the server arrives as an X error rather than in
    // these results; XShmGetImage then fails and read() falls back.
    const bool attached = segment_.shmaddr != reinterpret_cast<char*>(-1) &&
                          XShmAttach(display_, &segment_) && XSync(display_, False);
    // Marked for removal at once: it goes when both sides have detached, even
    // when this process ends without cleaning up.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (segment_.shmaddr != reinterpret_cast<char*>(-1))
            shmdt(segment_.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        segment_ = {};
        return nullptr;
    }
    image_ = image;
    segmentSize_ = size;
    return image_;
}

platform::ImageRef WindowImageReader::readShared(Window window, Visual* visual, int depth,
                                                 int width, int height) {
    XImage* image = sharedImage(visual, depth, width, height);
    if (!image || !XShmGetImage(display_, window, image, 0, 0, AllPlanes))
        return nullptr;
    return converted(*image, width, height);
}

platform::ImageRef WindowImageReader::readPlain(Window window, int width, int height) {
    XImage* image = XGetImage(display_, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return nullptr;
    auto result = converted(*image, width, height);
    XDestroyImage(image);
    return result;
}

platform::ImageRef WindowImageReader::read(Window window) {
    XWindowAttributes attributes;
    // An InputOnly window has no pixels, and the server refuses an image of a window that is not
    // viewable.
    if (!XGetWindowAttributes(display_, window, &attributes) ||
        attributes.map_state != IsViewable || attributes.c_class != InputOutput ||
        attributes.width < 1 || attributes.height < 1)
        return nullptr;
    const int width = attributes.width;
    const int height = attributes.height;
    if (sharedMemory_) {
        if (auto image = readShared(window, attributes.visual, attributes.depth, width, height))
            return image;
    }
    // If this fails too, the window may have gone since its attributes were read, which says
    // nothing about shared memory, so the flag stays set.
    auto image = readPlain(window, width, height);
    // The window is there, yet the shared read failed: shared memory does not
    // work on this connection (a remote display), so stop trying it.
    if (image && sharedMemory_) {
        sharedMemory_ = false;
        releaseSegment();
    }
    return image;
}

} // namespace orvik::linux_desktop
