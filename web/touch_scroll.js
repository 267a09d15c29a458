// A finger dragged over the output box's lines scrolls them a line per row it
// moves, and a flick glides on, slowing as on a phone's own lists, until the
// speed is spent, the listing ends or the finger comes down again.

import { trackPointer } from './scroll_bar.js';

const glideTimeConstantMs = 325;
const glideStartSpeed = 0.3; // pixels per millisecond
const glideStopSpeed = 0.02;
const flickSampleMs = 100;

let glideFrame = 0;

// `rowHeight()` is a line's height, `scrollLines(n)` scrolls and returns
// whether anything moved.
export function dragWithMomentum(target, downEvent, rowHeight, scrollLines) {
    cancelAnimationFrame(glideFrame);
    let pending = 0; // pixels not yet a whole line
    const scrollPixels = (pixels) => {
        pending += pixels;
        const lines = Math.trunc(pending / rowHeight());
        if (lines === 0) {
            return true;
        }
        pending -= lines * rowHeight();
        return scrollLines(lines);
    };
    let lastY = downEvent.clientY;
    const samples = [{ time: downEvent.timeStamp, y: lastY }];
    trackPointer(target, downEvent, (moveEvent) => {
        scrollPixels(lastY - moveEvent.clientY);
        lastY = moveEvent.clientY;
        samples.push({ time: moveEvent.timeStamp, y: lastY });
        while (samples.length > 2 && moveEvent.timeStamp - samples[0].time > flickSampleMs) {
            samples.shift();
        }
    }, (upEvent) => {
        const first = samples[0];
        const elapsed = upEvent.timeStamp - first.time;
        if (upEvent.type !== 'pointerup' || elapsed <= 0 || elapsed > 2 * flickSampleMs) {
            return;
        }
        let speed = (first.y - upEvent.clientY) / elapsed;
        if (Math.abs(speed) < glideStartSpeed) {
            return;
        }
        let before = upEvent.timeStamp;
        const glide = (now) => {
            const step = Math.max(0, now - before);
            before = now;
            const moved = scrollPixels(speed * step);
            speed *= Math.exp(-step / glideTimeConstantMs);
            if (moved && Math.abs(speed) >= glideStopSpeed) {
                glideFrame = requestAnimationFrame(glide);
            }
        };
        glideFrame = requestAnimationFrame(glide);
    });
}
