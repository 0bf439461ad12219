/*
 * Turns a set's animation descriptions into one key list per bone. Bake runs BakeForm for each
 * animation and form. BakeForm samples the motion on a Timeline and takes each channel from the
 * animation's own values, its overlays or the motion's poses. It then walks the bones parent
 * first, chaining pivots and absolute angles into the offsets the engine reads. Mirroring is
 * applied to the finished keys.
 */
#include "CharGen/MotionBaker.h"

#include <cmath>
#include <numbers>

#include "ToolKit/ToolError.h"

namespace Tools {

namespace {

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Rotates v by angle radians about the origin, so Turn(v, -a) undoes Turn(v, a).
Point2 Turn(const Point2& v, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return Point2{v.x * c - v.y * s, v.x * s + v.y * c};
}

// A motion's keys at the times of the animation being made: the motion's own, or n keys spread evenly
// over the same length of time.
class Timeline {
public:
    // Times 0, 0.2, 0.3 give starts 0, 0.2, 0.5 and a total of 0.5. With keys 0 the motion's own
    // keys are kept. With keys 6 the times are 0, 0.1, 0.1, 0.1, 0.1, 0.1, sampled at 0, 0.1, ...,
    // 0.5.
    Timeline(const MotionDesc& motion, size_t keys) : mMotion(motion)
    {
        double sum = 0.0;
        for (double t : motion.times)
            mStarts.push_back(sum += t);
        mTotal = sum;
        if (keys == 0) {
            mTimes = motion.times;
            mAt = mStarts;
            return;
        }
        for (size_t k = 0; k < keys; ++k) {
            mTimes.push_back(k == 0 ? 0.0 : mTotal / double(keys - 1));
            mAt.push_back(mTotal * double(k) / double(keys - 1));
        }
    }

    size_t Count() const { return mTimes.size(); }
    const std::vector<double>& Times() const { return mTimes; }
    double Total() const { return mTotal; }
    double StartOf(size_t key) const { return mAt[key]; }

    // A per-key list of the motion at key k of the animation: between the motion's keys in straight lines,
    // or, stepped, the value of the last motion key reached.
    double Value(const std::vector<double>& values, size_t key, bool stepped, double fallback) const
    {
        if (values.empty())
            return fallback;
        if (values.size() == 1)
            return values[0];
        const double t = mAt[key];
        size_t k = 0;
        while (k + 1 < mStarts.size() && mStarts[k + 1] <= t)
            ++k;
        // Stepped channels, and samples at or past the last motion key, hold values[k] with no
        // blending.
        if (stepped || k + 1 >= mStarts.size())
            return values[k];
        const double span = mStarts[k + 1] - mStarts[k];
        const double f = span > 0.0 ? (t - mStarts[k]) / span : 0.0;
        return values[k] + (values[k + 1] - values[k]) * f;
    }

private:
    const MotionDesc& mMotion;
    std::vector<double> mStarts; // when each motion key is reached
    std::vector<double> mTimes;
    std::vector<double> mAt;
    double mTotal = 0.0;
};

// Frame, depth and flip jump from key to key instead of blending.
bool IsStepped(const std::string& channel)
{
    return channel == "frame" || channel == "z" || channel == "flip";
}

} // namespace

// Forms listed in anim.replaced are skipped; the rest follow source order, then forms 0, 1, 2.
std::vector<BakedAnimation> MotionBaker::Bake() const
{
    std::vector<BakedAnimation> baked;
    for (const AnimDesc& anim : mSet.anims)
        for (int form = 0; form < 3; ++form)
            if (!anim.replaced.count(form))
                baked.push_back(BakeForm(anim, form));
    return baked;
}

BakedAnimation MotionBaker::BakeForm(const AnimDesc& anim, int form) const
{
    const MotionDesc& motion = mSet.motions.at(anim.motion);
    const Timeline timeline(motion, anim.keys);
    const size_t keys = timeline.Count();
    // Own values are checked against the key count here, since the channel lookup below indexes
    // them by animation key.
    for (const auto& [bone, channels] : anim.own) {
        if (!mSet.FindBone(bone))
            throw ToolError(anim.where + ": no bone '" + bone + "'");
        for (const auto& [channel, values] : channels)
            if (values.size() != 1 && values.size() != keys)
                throw ToolError(anim.where + ": " + bone + "." + channel + " needs one value or one per key (" + std::to_string(keys) +
                                "), not " + std::to_string(values.size()));
    }

    // The overlays in the order they give way: the form's first, then the animation's last to first.
    std::vector<const OverlayDesc*> overlays;
    // A carry overlay the set doesn't define is simply left out, while a missing named overlay
    // makes at() throw.
    if (form > 0) {
        auto carry = mSet.overlays.find(CharacterSet::kCarryOverlays[form - 1]);
        if (carry != mSet.overlays.end())
            overlays.push_back(&carry->second);
    }
    for (auto name = anim.overlays.rbegin(); name != anim.overlays.rend(); ++name)
        overlays.push_back(&mSet.overlays.at(*name));

    // Precedence: the animation's own values, then the first overlay holding the channel, then the
    // motion's pose sampled on the timeline, else the fallback.
    auto channel = [&](const std::string& bone, const std::string& name, size_t key, double fallback) {
        if (auto b = anim.own.find(bone); b != anim.own.end())
            if (auto c = b->second.find(name); c != b->second.end())
                return c->second.size() == 1 ? c->second[0] : c->second[key];
        for (const OverlayDesc* overlay : overlays)
            if (auto b = overlay->values.find(bone); b != overlay->values.end())
                if (auto c = b->second.find(name); c != b->second.end())
                    return c->second;
        if (auto b = motion.poses.find(bone); b != motion.poses.end())
            if (auto c = b->second.find(name); c != b->second.end())
                return timeline.Value(c->second, key, IsStepped(name), fallback);
        return fallback;
    };

    BakedAnimation out;
    out.name = anim.name + (form == 0 ? "" : std::to_string(form));
    out.times = timeline.Times();
    out.carrying = form > 0 || anim.carry || mSet.allCarry;
    const std::vector<const BoneDesc*> order = mSet.LoadOrder();
    for (const BoneDesc* bone : order)
        out.bones[bone->name].resize(keys);

    const double scale = mSet.size;
    for (size_t k = 0; k < keys; ++k) {
        const double size = timeline.Value(motion.size, k, false, 1.0);
        // The share of the motion's total time reached at this key, from 0 to 1, spreads move
        // evenly over the keys; a zero total gives 0.
        const double along = timeline.Total() > 0.0 ? timeline.StartOf(k) / timeline.Total() : 0.0;
        // Where each bone's pivot is, and its absolute angle, walking down from the root.
        std::map<std::string, std::pair<Point2, double>> placed;
        // placed.at needs each parent to come earlier in LoadOrder, or it throws.
        for (const BoneDesc* bone : order) {
            const std::string& name = bone->name;
            BakedKey& key = out.bones[name][k];
            key.frame = channel(name, "frame", k, 0.0);
            key.z = channel(name, "z", k, bone->z);
            key.flipH = channel(name, "flip", k, 0.0) != 0.0;
            key.sx = channel(name, "sx", k, 1.0) * size;
            key.sy = channel(name, "sy", k, 1.0) * size;
            const double turn = Radians(channel(name, "angle", k, 0.0));
            if (bone->parent.empty()) {
                // Move 40,0 at share 0.5 plus rootx 2 puts the root at 22, so its key x is -22.
                const Point2 moved{motion.move.x * along + timeline.Value(motion.rootX, k, false, 0.0),
                                   motion.move.y * along + timeline.Value(motion.rootY, k, false, 0.0)};
                key.x = -moved.x;
                key.y = -moved.y;
                key.angle = turn;
                placed[name] = {moved, turn};
                continue;
            }
            const auto& [parentAt, parentAngle] = placed.at(bone->parent);
            // angle is the bone's absolute turn, while the joint offset itself turns only by the
            // parent's absolute angle.
            const double angle = parentAngle + turn;
            const Point2 local{(bone->joint.x + channel(name, "dx", k, 0.0)) * scale * size,
                               (bone->joint.y + channel(name, "dy", k, 0.0)) * scale * size};
            const Point2 world = Turn(local, parentAngle);
            placed[name] = {Point2{parentAt.x + world.x, parentAt.y + world.y}, angle};
            // The engine places the bone at its parent plus its offset scaled, flipped and turned by its own angle.
            Point2 offset = Turn(world, -angle);
            if (key.flipH)
                offset.x = -offset.x;
            key.x = key.sx != 0.0 ? offset.x / key.sx : 0.0;
            key.y = key.sy != 0.0 ? offset.y / key.sy : 0.0;
            key.angle = angle;
        }
    }

    // Mirroring negates every angle and toggles every flip, and negates x for the root only.
    if (anim.mirror)
        for (auto& [name, keyList] : out.bones)
            for (BakedKey& key : keyList) {
                key.angle = -key.angle;
                key.flipH = !key.flipH;
                if (name == order.front()->name)
                    key.x = -key.x;
            }
    return out;
}

} // namespace Tools
