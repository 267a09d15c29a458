// Runs as soon as the form is in the page, before the core and the page's
// other scripts are read: "GERAR!" can be seen, and pressed, from then on. A
// press before the core is ready is marked on the button itself, for the
// form to list once it is (page_main.js): the two scripts share no names.

const button = document.getElementById('Button1');
button.addEventListener('click', () => {
    if (document.documentElement.dataset.ready !== 'true') {
        button.dataset.pressedEarly = 'true';
    }
}, { once: true });
