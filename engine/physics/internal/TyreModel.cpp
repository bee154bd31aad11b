/*
 * Turns the wheels of a body into suspension forces and friction impulses on that body and on
 * dynamic ground under it. updateWheels probes the ground, applies the suspension, gathers a
 * contact per grounded wheel, then iterates friction over those contacts and writes back spin and
 * slip. Ray results reach a wheel's state through settle, both in the step and in refreshPoses.
 * The slip found in one step sets the friction limits of the next, so it must survive in between.
 * The scratch vectors are members reused from body to body, so two bodies cannot be updated at
 * once.
 */
#include "engine/physics/internal/SimulationImpl.h"

// The tyre model: suspension and friction forces per wheel, wheel spin, and
// ground probing; the wheel poses the step hands back.

namespace eng {

void Simulation::Impl::updateWheels(std::uint32_t bi, float dt)
{
    BodyRec& b = bodies[bi];
    if (!dynamic(b)) {
        for (std::uint32_t wi : b.wheels) wheels[wi].st.grounded = false;
        return;
    }
    btRigidBody& rb = *b.rb;
    const btTransform pose = poseOf(b);
    const btVector3 comPos = rb.getCenterOfMassPosition();
    const float g = rb.getGravity().length();
    // An equal share of the mass per wheel: 1200 kg on four wheels gives 300 kg, about 2943 N at
    // 9.81 m/s².
    const float sprung = b.desc.mass / static_cast<float>(b.wheels.size());
    contactsScratch.clear();
    // Forces only accumulate until Bullet's step, so every wheel's ground can
    // be found before any of them pushes.
    probeGround(b, pose);

    for (std::uint32_t wi : b.wheels) {
        WheelRec& w = wheels[wi];
        const WheelSettings s = sane(w.s);
        WheelState& st = w.st;
        // groundRay and settle derive radius and travel by the same rules; changing one place
        // alone would make ray length, compression and the bottoming test disagree.
        const float radius = std::max(1e-3f, std::isfinite(s.radius) ? s.radius : 0.5f);
        const float travel = std::max(0.0f, std::isfinite(s.suspensionDistance) ? s.suspensionDistance : 0.0f);
        const float inertia = std::max(1e-3f, 0.5f * std::max(0.1f, s.mass) * radius * radius);
        // Drive torque goes into the spin first; a grounded wheel passes it to the car later, when
        // the solver closes the gap between tyre and ground speed.
        if (s.enabled) w.omega += std::clamp(s.motorTorque, -1e7f, 1e7f) / inertia * dt;
        if (!st.grounded) {
            // Free spin: brake and bearing friction only.
            const float brake = (std::max(0.0f, s.brakeTorque) + 0.5f) * dt / inertia;
            // Stops at zero instead of overshooting, or braking would spin the wheel backwards:
            // omega 2 with brake 3 gives 0, not -1.
            w.omega = std::fabs(w.omega) <= brake ? 0.0f : w.omega - std::copysign(brake, w.omega);
            w.omega = std::clamp(w.omega, -kMaxSpin, kMaxSpin);
            st.force = 0.0f;
            st.forwardSlip = st.sidewaysSlip = 0.0f;
            continue;
        }
        const btVector3 up = (pose.getBasis() * bt(s.mountRotation * glm::vec3(0, 1, 0))).normalized();
        const btVector3 hit = bt(st.point);
        // Ground motion under the tyre.
        btVector3 groundVel(0, 0, 0);
        btRigidBody* groundBody = nullptr;
        {
            const std::uint32_t gs = shape(st.shape);
            if (gs != UINT32_MAX) {
                const BodyRec& gb = bodies[shapes[gs].body];
                // Ground that moves but is not dynamic carries the tyre along and takes no force
                // back, so groundBody stays null for it.
                if (gb.rb && !gb.desc.isStatic) {
                    groundVel = gb.rb->getVelocityInLocalPoint(hit - gb.rb->getCenterOfMassPosition());
                    if (dynamic(gb)) groundBody = gb.rb.get();
                }
            }
        }
        const btVector3 relVel = rb.getVelocityInLocalPoint(hit - comPos) - groundVel;
        const float compression = st.compression;
        const float compressionRate = -relVel.dot(up);
        // The weight share is carried in full at the target compression, and the spring acts only
        // on the distance from there. With targetPosition 0.5 and travel 0.3, a wheel bearing its
        // equal share rests at 0.15 whatever the spring rate.
        float force = sprung * g + std::max(0.0f, s.spring) * (compression - std::clamp(s.targetPosition, 0.0f, 1.0f) * travel) +
                      std::max(0.0f, s.damper) * compressionRate;
        // The lower bound lets the suspension push the car up but not pull it down to the ground.
        force = std::clamp(force, 0.0f, 1e8f);
        st.force = force;
        // Friction later acts at this same point, so forceOffset also sets how strongly braking
        // and cornering tilt the body.
        const btVector3 at = bt(st.centre) - up * std::clamp(s.forceOffset, 0.0f, radius);
        rb.applyForce(up * force, at - comPos);
        if (groundBody) groundBody->applyForce(-up * force, hit - groundBody->getCenterOfMassPosition());

        WheelContact c;
        c.wheel = wi;
        c.point = at;
        c.rel = at - comPos;
        c.up = up;
        c.groundVel = groundVel;
        c.ground = groundBody;
        c.load = force;
        c.radius = radius;
        c.inertia = inertia;
        // With the travel used up, compression and so the spring force can grow no further; the
        // solver then adds a stop impulse.
        c.bottomed = compression >= travel && compressionRate > 0.0f;
        btVector3 f = bt(st.forwardDir);
        c.f = f;
        c.s = bt(st.sidewaysDir);
        contactsScratch.push_back(c);
    }
    if (contactsScratch.empty()) {
        advanceSpin(b, dt);
        return;
    }

    // Solve friction on the velocities at the end of the step: forces and
    // gravity of this step are added now and taken off again afterwards, so
    // that friction holds against them (no creep on a slope or under a push).
    const btVector3 v0 = rb.getLinearVelocity(), w0 = rb.getAngularVelocity();
    // A car at rest on a slope has no velocity for friction to resist. Adding gravity over the
    // step (9.81 * 0.02 is about 0.196 m/s) shows the solver the slide it has to cancel.
    const btVector3 dv = (rb.getTotalForce() * rb.getInvMass() + rb.getGravity()) * dt;
    const btVector3 dw = rb.getInvInertiaTensorWorld() * rb.getTotalTorque() * dt;
    rb.setLinearVelocity(v0 + dv);
    rb.setAngularVelocity(w0 + dw);

    for (WheelContact& c : contactsScratch) {
        WheelRec& w = wheels[c.wheel];
        const WheelSettings s = sane(w.s);
        // Velocity change per unit of impulse at this point and direction; a speed divided by it
        // is the impulse that cancels that speed.
        c.denomF = rb.computeImpulseDenominator(c.point, c.f);
        c.denomS = rb.computeImpulseDenominator(c.point, c.s);
        c.denomUp = rb.computeImpulseDenominator(c.point, c.up);
        // The slip read here is the one the previous step left behind.
        c.limitF = c.load * dt * s.forwardFriction.limit(w.st.forwardSlip);
        c.limitS = c.load * dt * s.sidewaysFriction.limit(w.st.sidewaysSlip);
        c.brake = (std::max(0.0f, s.brakeTorque) + kRollingResistance * c.load * c.radius) * dt;
        const btVector3 rel = rb.getVelocityInLocalPoint(c.rel) - c.groundVel;
        const float vF = std::fabs(rel.dot(c.f));
        const float cornering = c.load * s.sidewaysFriction.slope();  // N per unit slip
        const float damping = cornering / std::max(vF, kLowSpeed);   // N s/m
        const float soft = std::clamp(vF / kRigidSpeed, 0.0f, 1.0f);
        // Softness that makes the solver reproduce the tyre's slope. With cornering 60000, vF 20
        // (above kLowSpeed), soft 1 and dt 0.02, damping is 3000 and gamma 1/60; sliding at 0.1
        // m/s then yields 6 N s, or 300 N, which is 60000 times the slip 0.005.
        c.gamma = damping > 0.0f ? soft / (damping * dt) : 0.0f;
    }

    // Correcting one wheel disturbs the others, hence the repeats. lamF, lamS, beta and bump are
    // running totals, and the limits apply to the totals, so a later pass can take back part of an
    // earlier impulse.
    for (int it = 0; it < kSolverIterations; ++it) {
        for (WheelContact& c : contactsScratch) {
            WheelRec& w = wheels[c.wheel];
            // Rolling direction: tyre, brake and spin solved together for this wheel.
            const float vF = (rb.getVelocityInLocalPoint(c.rel) - c.groundVel).dot(c.f);
            const float r = c.radius, I = c.inertia;
            // First assume a locked wheel: find the tyre impulse that stops the contact point,
            // then the brake impulse that would hold omega at zero against it.
            float newLam = std::clamp(c.lamF - vF / c.denomF, -c.limitF, c.limitF);
            float dLam = newLam - c.lamF;
            float newBeta = c.beta + I * w.omega - dLam * r;  // holds the wheel still
            float omega = 0.0f;
            // The brake cannot hold that much, so it gives its maximum and the wheel turns. free
            // is the speed left between tyre and ground; the divisor is how much of it one unit of
            // impulse closes, counting wheel and body. With r 0.5, I 1, omega 20, vF 8, denomF
            // 0.001 and no brake impulse, free is 2, the impulse about 7.97 and omega falls to
            // about 16.02, matching the ground speed of 8.01.
            if (std::fabs(newBeta) > c.brake) {
                newBeta = std::copysign(c.brake, newBeta);
                const float dBeta = newBeta - c.beta;
                const float free = (w.omega - dBeta / I) * r - vF;
                newLam = std::clamp(c.lamF + free / (r * r / I + c.denomF), -c.limitF, c.limitF);
                dLam = newLam - c.lamF;
                omega = w.omega - (dLam * r + dBeta) / I;
            }
            w.omega = omega;
            c.beta = newBeta;
            c.lamF = newLam;
            if (dLam != 0.0f) rb.applyImpulse(c.f * dLam, c.rel);

            // Sideways: soft at speed (slip grows with load), rigid when slow;
            // grip left over by the rolling direction bounds it.
            const float vS = (rb.getVelocityInLocalPoint(c.rel) - c.groundVel).dot(c.s);
            float limitS = c.limitS;
            // With 0.6 of the forward limit in use, 0.8 of the sideways limit remains, as sqrt(1 -
            // 0.36) is 0.8. The test avoids dividing by a zero limit.
            if (c.limitF > 0.0f) {
                // Friction ellipse, but a spinning or locked tyre keeps half its
                // sideways grip so that the car stays steerable.
                const float used = c.lamF / c.limitF;
                limitS *= std::max(kKeptSideGrip, std::sqrt(std::max(0.0f, 1.0f - used * used)));
            }
            const float newS = std::clamp(c.lamS - (vS + c.gamma * c.lamS) / (c.denomS + c.gamma), -limitS, limitS);
            const float dS = newS - c.lamS;
            c.lamS = newS;
            if (dS != 0.0f) rb.applyImpulse(c.s * dS, c.rel);

            if (c.bottomed) {
                const float vUp = (rb.getVelocityInLocalPoint(c.rel) - c.groundVel).dot(c.up);
                // The total cannot go below zero, so the stop pushes the body away and does not
                // hold it to the ground.
                const float newBump = std::max(0.0f, c.bump - vUp / c.denomUp);
                const float dB = newBump - c.bump;
                c.bump = newBump;
                if (dB != 0.0f) rb.applyImpulse(c.up * dB, c.rel);
            }
        }
    }

    for (WheelContact& c : contactsScratch) {
        WheelRec& w = wheels[c.wheel];
        w.omega = std::clamp(w.omega, -kMaxSpin, kMaxSpin);
        const btVector3 rel = rb.getVelocityInLocalPoint(c.rel) - c.groundVel;
        const float vF = rel.dot(c.f), vS = rel.dot(c.s);
        // The floor keeps slip finite near standstill. At vF 20, a tyre surface speed of 22 gives
        // a forward slip of 0.1 and a locked wheel gives -1.
        const float ref = std::max(std::fabs(vF), kLowSpeed);
        w.st.forwardSlip = (w.omega * c.radius - vF) / ref;
        w.st.sidewaysSlip = vS / ref;
        // The ground's velocity was held fixed during the iterations, so it gets the opposite of
        // the totals once, at the end.
        if (c.ground) {
            c.ground->applyImpulse(-(c.f * c.lamF + c.s * c.lamS + c.up * c.bump),
                                   c.point - c.ground->getCenterOfMassPosition());
        }
    }
    // Bullet adds these forces and gravity in its own step; left in, they would count twice. What
    // stays is the change made by the solver's impulses.
    rb.setLinearVelocity(rb.getLinearVelocity() - dv);
    rb.setAngularVelocity(rb.getAngularVelocity() - dw);
    advanceSpin(b, dt);
}

inline void Simulation::Impl::advanceSpin(BodyRec& b, float dt)
{
    for (std::uint32_t wi : b.wheels) {
        WheelRec& w = wheels[wi];
        // Wrapped at a full turn so that the float keeps its precision; a wheel rolling backwards
        // has a negative angle.
        w.spin = std::fmod(w.spin + w.omega * dt, 6.2831853f);
        // 60 / (2 pi): 10 rad/s is about 95.5 rpm.
        w.st.rpm = w.omega * 9.5492966f;
    }
}

// Builds one wheel's ray, from the mount along the suspension axis, which tilts with the body,
// down to the tyre's bottom at full extension. On false, q is untouched and the callers settle the
// wheel without a hit.
bool Simulation::Impl::groundRay(const WheelRec& w, const btTransform& pose, RayQuery& q) const
{
    const WheelSettings& s = w.s;
    if (!s.enabled || !bodies[w.body].rb) return false;
    const float radius = std::max(1e-3f, std::isfinite(s.radius) ? s.radius : 0.5f);
    const float travel = std::max(0.0f, std::isfinite(s.suspensionDistance) ? s.suspensionDistance : 0.0f);
    const glm::quat poseRot = gl(pose.getRotation());
    const glm::quat mount = glm::normalize(poseRot * s.mountRotation);
    q = RayQuery{};
    q.origin = gl(pose * bt(s.mountPosition));
    q.direction = -(mount * glm::vec3(0, 1, 0));
    q.maxDistance = travel + radius;
    q.hitTriggers = false;
    q.ignoreBody = bodyId(w.body);
    return true;
}

void Simulation::Impl::probeGround(WheelRec& w, const btTransform& pose)
{
    RayQuery q;
    std::optional<RayResult> hit;
    if (groundRay(w, pose, q)) hit = raycast(q);
    settle(w, pose, hit);
}

void Simulation::Impl::probeGround(const BodyRec& b, const btTransform& pose)
{
    // All of the body's wheels in one batch: one broadphase query per car.
    groundQueries.clear();
    groundCast.clear();
    for (std::uint32_t wi : b.wheels) {
        RayQuery q;
        groundCast.push_back(groundRay(wheels[wi], pose, q));
        if (groundCast.back()) groundQueries.push_back(q);
    }
    groundHits.resize(groundQueries.size());
    if (groundQueries.size() == 1) groundHits[0] = raycast(groundQueries[0]);
    else if (!groundQueries.empty()) raycastBatch(groundQueries, groundHits);
    // Hits are packed, wheels are not: if the second of four wheels casts no ray, groundCast is 1,
    // 0, 1, 1 and hits 0, 1, 2 belong to wheels 0, 2, 3.
    std::size_t k = 0;
    const std::optional<RayResult> none;
    for (std::size_t i = 0; i < b.wheels.size(); ++i)
        settle(wheels[b.wheels[i]], pose, groundCast[i] ? groundHits[k++] : none);
}

// Derives a wheel's contact and pose from its ray result. Without a hit, point and normal keep
// their old values, so read them only while grounded is true.
void Simulation::Impl::settle(WheelRec& w, const btTransform& pose, const std::optional<RayResult>& hit)
{
    const WheelSettings& s = w.s;
    WheelState& st = w.st;
    const float radius = std::max(1e-3f, std::isfinite(s.radius) ? s.radius : 0.5f);
    const float travel = std::max(0.0f, std::isfinite(s.suspensionDistance) ? s.suspensionDistance : 0.0f);
    const glm::quat poseRot = gl(pose.getRotation());
    const glm::vec3 top = gl(pose * bt(s.mountPosition));
    const glm::quat mount = glm::normalize(poseRot * s.mountRotation);
    const glm::vec3 up = mount * glm::vec3(0, 1, 0);
    const float steer = std::isfinite(s.steerAngle) ? glm::radians(s.steerAngle) : 0.0f;
    const glm::quat steered = mount * glm::angleAxis(steer, glm::vec3(0, 1, 0));
    const glm::vec3 fwd = steered * glm::vec3(0, 0, 1);

    float extension = travel;  // centre below the top
    st.grounded = false;
    st.shape = {};
    if (hit) {
        st.grounded = true;
        st.point = hit->point;
        st.normal = hit->normal;
        st.shape = hit->shape;
        // The ray reaches to the tyre's bottom, so the radius comes off: radius 0.35, travel 0.3
        // and distance 0.5 give extension 0.15 and compression 0.15.
        extension = std::clamp(hit->distance - radius, 0.0f, travel);
        // Rolling and sideways directions on the ground plane.
        glm::vec3 f = fwd - st.normal * glm::dot(fwd, st.normal);
        const float fl = glm::length(f);
        // A wheel pointing along the normal has no direction on the plane; dividing by that
        // near-zero length would ruin the result, so the unprojected direction is used.
        f = fl > 1e-6f ? f / fl : fwd;
        st.forwardDir = f;
        st.sidewaysDir = glm::normalize(glm::cross(st.normal, f));
    }
    if (!st.grounded) {
        st.forwardDir = fwd;
        st.sidewaysDir = steered * glm::vec3(1, 0, 0);
    }
    st.compression = travel - extension;
    st.centre = top - up * extension;
    // Applied from right to left: roll about the axle, then steering, then the mount. In another
    // order the axle itself would swing round as the wheel rolls.
    st.rotation = glm::normalize(steered * glm::angleAxis(w.spin, glm::vec3(1, 0, 0)));
}

void Simulation::Impl::refreshPoses()
{
    for (std::uint32_t bi : wheeledBodies) {
        BodyRec& b = bodies[bi];
        const btTransform pose = poseOf(b);
        keptStates.clear();
        // Kept by position in b.wheels, so the loop below must walk the same list in the same
        // order.
        for (std::uint32_t wi : b.wheels) keptStates.push_back(wheels[wi].st);
        probeGround(b, pose);
        for (std::size_t i = 0; i < b.wheels.size(); ++i) {
            WheelRec& w = wheels[b.wheels[i]];
            const WheelState& keep = keptStates[i];
            // Forces and slips stay those of the step; pose and ground are fresh.
            w.st.force = keep.force;
            w.st.forwardSlip = keep.forwardSlip;
            w.st.sidewaysSlip = keep.sidewaysSlip;
            w.st.rpm = keep.rpm;
            // A wheel that has lost its ground since the step reports no load.
            if (!w.st.grounded) w.st.force = 0.0f;
        }
    }
}

} // namespace eng
