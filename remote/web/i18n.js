// The remote page in the phone's language: English texts are the keys, the browser's list of
// preferred languages picks the first one the page speaks (German, French, Dutch, Spanish,
// Italian), and anything not in the dictionary stays English.
(function (root) {
  'use strict';

  const D = {
    // The program's name, the same in every language.
    'Nockline FMX': { de: 'Nockline FMX', fr: 'Nockline FMX', nl: 'Nockline FMX', es: 'Nockline FMX', it: 'Nockline FMX' },
    'Nockline remote control': { de: 'Nockline-Fernbedienung', fr: 'Télécommande Nockline', nl: 'Nockline-afstandsbediening', es: 'Control remoto Nockline', it: 'Telecomando Nockline' },
    'Not connected': { de: 'Nicht verbunden', fr: 'Non connecté', nl: 'Niet verbonden', es: 'Sin conexión', it: 'Non connesso' },
    'Connect to the clock': { de: 'Mit der Uhr verbinden', fr: "Se connecter à l'horloge", nl: 'Verbinden met de klok', es: 'Conectar con el reloj', it: "Collegati all'orologio" },
    'Scan the code in the clock\'s remote control window with the phone\'s camera, or enter the password of the shooting clock and press "Connect".': {
      de: 'Den Code im Fernbedienungsfenster der Uhr mit der Kamera des Telefons scannen oder das Passwort der Schießuhr eingeben und „Verbinden“ drücken.',
      fr: "Scannez le code de la fenêtre de télécommande de l'horloge avec l'appareil photo du téléphone, ou saisissez le code de l'horloge de tir et appuyez sur « Se connecter ».",
      nl: 'Scan de code in het afstandsbedieningsvenster van de klok met de camera van de telefoon, of voer het wachtwoord van de schietklok in en druk op „Verbinden”.',
      es: 'Escanee el código de la ventana de control remoto del reloj con la cámara del teléfono, o introduzca la clave del reloj de tiro y pulse «Conectar».',
      it: "Inquadra il codice nella finestra del telecomando dell'orologio con la fotocamera del telefono, oppure inserisci la password dell'orologio di tiro e premi «Connetti».",
    },
    'Password': { de: 'Passwort', fr: 'Code', nl: 'Wachtwoord', es: 'Clave', it: 'Password' },
    'Show password': { de: 'Passwort zeigen', fr: 'Afficher le code', nl: 'Wachtwoord tonen', es: 'Mostrar clave', it: 'Mostra password' },
    'Connect': { de: 'Verbinden', fr: 'Se connecter', nl: 'Verbinden', es: 'Conectar', it: 'Connetti' },
    'Start': { de: 'Start', fr: 'Départ', nl: 'Start', es: 'Iniciar', it: 'Avvio' },
    'Stop': { de: 'Stopp', fr: 'Stop Juge', nl: 'Stop', es: 'Alto', it: 'Stop' },
    'Emergency Stop': { de: 'Notfall-Stopp', fr: "Arrêt d'urgence", nl: 'Noodstop', es: 'Emergencia', it: 'Stop emergenza' },
    'Resume': { de: 'Fortsetzen', fr: 'Reprendre', nl: 'Hervatten', es: 'Reanudar', it: 'Riprendi' },
    'Reset Round': { de: 'Passe neu', fr: 'RAZ volée', nl: 'Serie opnieuw', es: 'Reiniciar tanda', it: 'Azzera volée' },
    'Reset Wave': { de: 'Gruppe neu', fr: 'RAZ vague', nl: 'Groep opnieuw', es: 'Reiniciar turno', it: 'Azzera turno' },
    'Undo': { de: 'Rückgängig', fr: 'Annuler la dernière commande', nl: 'Ongedaan maken', es: 'Deshacer', it: "Annulla l'ultimo comando" },
    'Single arrows': { de: 'Einzelpfeile', fr: 'Flèches seules', nl: 'Losse pijlen', es: 'Flechas sueltas', it: 'Frecce singole' },
    'Stop Single Arrows': { de: 'Einzelpfeile beenden', fr: 'Arrêter les flèches seules', nl: 'Losse pijlen stoppen', es: 'Parar flechas sueltas', it: 'Ferma frecce singole' },
    'Wave order': { de: 'Gruppenfolge', fr: 'Ordre des vagues', nl: 'Groepsvolgorde', es: 'Orden de turnos', it: 'Ordine dei turni' },
    '\u25C0 Left': { de: '\u25C0 Links', fr: '\u25C0 Gauche', nl: '\u25C0 Links', es: '\u25C0 Izquierda', it: '\u25C0 Sinistra' },
    'Right \u25B6': { de: 'Rechts \u25B6', fr: 'Droite \u25B6', nl: 'Rechts \u25B6', es: 'Derecha \u25B6', it: 'Destra \u25B6' },
    'Reorder Wave Left': { de: 'Gruppen nach links tauschen', fr: 'Permuter les vagues vers la gauche', nl: 'Groepen naar links wisselen', es: 'Rotar turnos a la izquierda', it: 'Ruota i turni a sinistra' },
    'Reorder Wave Right': { de: 'Gruppen nach rechts tauschen', fr: 'Permuter les vagues vers la droite', nl: 'Groepen naar rechts wisselen', es: 'Rotar turnos a la derecha', it: 'Ruota i turni a destra' },
    'Ends': { de: 'Passen', fr: 'Volées', nl: 'Series', es: 'Series', it: 'Volée' },
    '\u25C0 Back': { de: '\u25C0 Zurück', fr: '\u25C0 Arrière', nl: '\u25C0 Terug', es: '\u25C0 Atrás', it: '\u25C0 Indietro' },
    'Forward \u25B6': { de: 'Vor \u25B6', fr: 'Avant \u25B6', nl: 'Vooruit \u25B6', es: 'Adelante \u25B6', it: 'Avanti \u25B6' },
    'Previous end': { de: 'Vorige Passe', fr: 'Volée précédente', nl: 'Vorige serie', es: 'Serie anterior', it: 'Volée precedente' },
    'Next end': { de: 'Nächste Passe', fr: 'Volée suivante', nl: 'Volgende serie', es: 'Serie siguiente', it: 'Volée successiva' },
    'Reset end count': { de: 'Passenzähler zurücksetzen', fr: 'Remettre le compte des volées à zéro', nl: 'Seriestelling terugzetten', es: 'Reiniciar el recuento de series', it: 'Azzera il conteggio delle volée' },
    'Music': { de: 'Musik', fr: 'Musique', nl: 'Muziek', es: 'Música', it: 'Musica' },
    '\u25B6\u275A\u275A Start/stop music': { de: '\u25B6\u275A\u275A Musik starten/stoppen', fr: '\u25B6\u275A\u275A Démarrer/arrêter la musique', nl: '\u25B6\u275A\u275A Muziek starten/stoppen', es: '\u25B6\u275A\u275A Iniciar/parar música', it: '\u25B6\u275A\u275A Avvia/ferma musica' },
    'Disconnect this phone': { de: 'Dieses Telefon trennen', fr: 'Déconnecter ce téléphone', nl: 'Deze telefoon loskoppelen', es: 'Desconectar este teléfono', it: 'Disconnetti questo telefono' },
    'Connecting\u2026': { de: 'Verbinde\u2026', fr: 'Connexion\u2026', nl: 'Verbinden\u2026', es: 'Conectando\u2026', it: 'Connessione\u2026' },
    'Connected': { de: 'Verbunden', fr: 'Connecté', nl: 'Verbonden', es: 'Conectado', it: 'Connesso' },
    'The clock has ended the pairing.': { de: 'Die Uhr hat die Kopplung beendet.', fr: "L'horloge a mis fin à l'appairage.", nl: 'De klok heeft de koppeling beëindigd.', es: 'El reloj ha terminado el emparejamiento.', it: "L'orologio ha terminato l'associazione." },
    'This clock could not prove that it made this link.': { de: 'Diese Uhr konnte nicht beweisen, dass der Link von ihr stammt.', fr: "Cette horloge n'a pas pu prouver qu'elle a créé ce lien.", nl: 'Deze klok kon niet bewijzen dat zij deze link heeft gemaakt.', es: 'Este reloj no ha podido demostrar que creó este enlace.', it: 'Questo orologio non ha potuto dimostrare di aver creato questo link.' },
    'This clock could not prove that it knows the password.': { de: 'Diese Uhr konnte nicht beweisen, dass sie das Passwort kennt.', fr: "Cette horloge n'a pas pu prouver qu'elle connaît le code.", nl: 'Deze klok kon niet bewijzen dat zij het wachtwoord kent.', es: 'Este reloj no ha podido demostrar que conoce la clave.', it: 'Questo orologio non ha potuto dimostrare di conoscere la password.' },
    'This clock could not prove the pairing. Enter the password again.': { de: 'Diese Uhr konnte die Kopplung nicht beweisen. Bitte das Passwort erneut eingeben.', fr: "Cette horloge n'a pas pu prouver l'appairage. Saisissez de nouveau le code.", nl: 'Deze klok kon de koppeling niet bewijzen. Voer het wachtwoord opnieuw in.', es: 'Este reloj no ha podido demostrar el emparejamiento. Introduzca de nuevo la clave.', it: "Questo orologio non ha potuto dimostrare l'associazione. Inserisci di nuovo la password." },
    'The command failed.': { de: 'Der Befehl ist fehlgeschlagen.', fr: 'La commande a échoué.', nl: 'De opdracht is mislukt.', es: 'La orden ha fallado.', it: 'Il comando non è riuscito.' },
    'Too many wrong passwords. Try again in {0} seconds.': { de: 'Zu viele falsche Passwörter. In {0} Sekunden erneut versuchen.', fr: 'Trop de codes erronés. Réessayez dans {0} secondes.', nl: 'Te veel verkeerde wachtwoorden. Probeer het over {0} seconden opnieuw.', es: 'Demasiadas claves incorrectas. Inténtelo de nuevo en {0} segundos.', it: 'Troppe password errate. Riprova tra {0} secondi.' },
    'Wrong password.': { de: 'Falsches Passwort.', fr: 'Code erroné.', nl: 'Verkeerd wachtwoord.', es: 'Clave incorrecta.', it: 'Password errata.' },
    'This is not a Nockline clock.': { de: 'Das ist keine Nockline-Uhr.', fr: "Ce n'est pas une horloge Nockline.", nl: 'Dit is geen Nockline-klok.', es: 'Esto no es un reloj Nockline.', it: 'Questo non è un orologio Nockline.' },
    'This code has expired or was used already. Open the remote control window at the clock again and scan the new code, or enter the password.': { de: 'Dieser Code ist abgelaufen oder wurde schon benutzt. Das Fernbedienungsfenster an der Uhr erneut öffnen und den neuen Code scannen oder das Passwort eingeben.', fr: "Ce code a expiré ou a déjà servi. Rouvrez la fenêtre de télécommande sur l'horloge et scannez le nouveau code, ou saisissez le code d'accès.", nl: 'Deze code is verlopen of al gebruikt. Open het afstandsbedieningsvenster op de klok opnieuw en scan de nieuwe code, of voer het wachtwoord in.', es: 'Este código ha caducado o ya se ha usado. Vuelva a abrir la ventana de control remoto en el reloj y escanee el código nuevo, o introduzca la clave.', it: "Questo codice è scaduto o è già stato usato. Riapri la finestra del telecomando sull'orologio e inquadra il nuovo codice, oppure inserisci la password." },
    'This phone is no longer paired. Enter the password.': { de: 'Dieses Telefon ist nicht mehr gekoppelt. Bitte das Passwort eingeben.', fr: "Ce téléphone n'est plus appairé. Saisissez le code.", nl: 'Deze telefoon is niet meer gekoppeld. Voer het wachtwoord in.', es: 'Este teléfono ya no está emparejado. Introduzca la clave.', it: 'Questo telefono non è più associato. Inserisci la password.' },
    'Error': { de: 'Fehler', fr: 'Erreur', nl: 'Fout', es: 'Error', it: 'Errore' },
    'Switched off at the clock': { de: 'An der Uhr ausgeschaltet', fr: "Désactivée sur l'horloge", nl: 'Uitgezet op de klok', es: 'Desactivado en el reloj', it: "Disattivato sull'orologio" },
    'Reconnecting\u2026': { de: 'Verbinde erneut\u2026', fr: 'Reconnexion\u2026', nl: 'Opnieuw verbinden\u2026', es: 'Reconectando\u2026', it: 'Riconnessione\u2026' },
    'The remote control was switched off at the clock. Retrying\u2026': { de: 'Die Fernbedienung wurde an der Uhr ausgeschaltet. Neuer Versuch\u2026', fr: "La télécommande a été désactivée sur l'horloge. Nouvel essai\u2026", nl: 'De afstandsbediening is op de klok uitgezet. Opnieuw proberen\u2026', es: 'El control remoto se ha desactivado en el reloj. Reintentando\u2026', it: "Il telecomando è stato disattivato sull'orologio. Nuovo tentativo\u2026" },
    'Connection lost. Reconnecting\u2026': { de: 'Verbindung verloren. Verbinde erneut\u2026', fr: 'Connexion perdue. Reconnexion\u2026', nl: 'Verbinding verbroken. Opnieuw verbinden\u2026', es: 'Conexión perdida. Reconectando\u2026', it: 'Connessione persa. Riconnessione\u2026' },
    'Connection lost. Press Connect to try again.': { de: 'Verbindung verloren. Zum erneuten Versuch „Verbinden“ drücken.', fr: 'Connexion perdue. Appuyez sur « Se connecter » pour réessayer.', nl: 'Verbinding verbroken. Druk op „Verbinden” om het opnieuw te proberen.', es: 'Conexión perdida. Pulse «Conectar» para intentarlo de nuevo.', it: 'Connessione persa. Premi «Connetti» per riprovare.' },
  };
  const LANGUAGES = ['de', 'fr', 'nl', 'es', 'it'];

  // The first of the browser's languages the page speaks ("de-AT" is German), else English.
  function choose(preferred) {
    for (const tag of preferred || []) {
      const code = String(tag).toLowerCase().split('-')[0];
      if (code === 'en') return 'en';
      if (LANGUAGES.includes(code)) return code;
    }
    return 'en';
  }

  const nav = root.navigator || {};
  let language = choose(nav.languages && nav.languages.length ? nav.languages : [nav.language]);

  // text in the page's language; {0}, {1}, ... are filled from the further arguments.
  function t(text, ...values) {
    const entry = D[text];
    const out = (entry && entry[language]) || text;
    return out.replace(/\{(\d+)\}/g, (m, i) => (i < values.length ? String(values[i]) : m));
  }

  // The page's own texts: every text node, label and title that is a key.
  function translatePage(doc) {
    if (language === 'en') return;
    doc.documentElement.lang = language;
    doc.title = t(doc.title);
    const walker = doc.createTreeWalker(doc.body, 4 /* NodeFilter.SHOW_TEXT */);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      // A text the page's source wraps over several lines is one key, its blanks made one.
      const key = node.nodeValue.replace(/\s+/g, ' ').trim();
      if (key && D[key]) node.nodeValue = node.nodeValue.replace(/\S[\s\S]*\S|\S/, t(key));
    }
    for (const e of doc.querySelectorAll('[aria-label],[placeholder],[title]')) {
      for (const a of ['aria-label', 'placeholder', 'title'])
        if (e.hasAttribute(a)) e.setAttribute(a, t(e.getAttribute(a)));
    }
  }

  root.NocklineI18n = {
    t, translatePage, choose,
    language: () => language,
    setLanguage: (code) => { language = LANGUAGES.includes(code) ? code : 'en'; },
    dictionary: D, languages: LANGUAGES,
  };
})(typeof window !== 'undefined' ? window : globalThis);
