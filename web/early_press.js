'use strict';

// Runs as soon as the form is in the page, before the core and the page's
// scripts are read: "GERAR!" can be seen, and pressed, from then on, and a
// press before the core is ready is kept, to list once it is (form.js).
const earlyPresses = { pressed: false, listen: () => { earlyPresses.pressed = true; } };
document.getElementById('Button1').addEventListener('click', earlyPresses.listen);
