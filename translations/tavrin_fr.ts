<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Tavrin</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Signed out</source>
        <translation>Déconnexion effectuée</translation>
    </message>
    <message>
        <source>You are signed out, but your sign-in could not be deleted from this computer yet. Tavrin keeps trying by itself; you need to do nothing. If you see this often, tell whoever looks after this computer.</source>
        <translation>Votre session est fermée, mais votre connexion mémorisée n’a pas encore pu être effacée de cet ordinateur. Tavrin réessaie de lui-même ; vous n’avez rien à faire. Si cela arrive souvent, prévenez la personne qui s’occupe de cet ordinateur.</translation>
    </message>
    <message>
        <source>Please ask whoever set up this terminal to finish setting it up</source>
        <translation>Demandez à la personne qui a installé ce terminal de finir de le configurer</translation>
    </message>
    <message>
        <source>Please ask whoever set up this terminal to correct its settings</source>
        <translation>Demandez à la personne qui a installé ce terminal d’en corriger la configuration</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>That is usually your shop&apos;s administrator. Tavrin cannot start until it knows which backend to sign in to; what they need is below.</source>
        <translation>C’est en général l’administrateur de votre boutique. Tavrin ne peut pas démarrer tant qu’il ne sait pas à quel serveur se connecter ; les informations utiles figurent ci-dessous.</translation>
    </message>
    <message>
        <source>For the administrator: no backend is set for this terminal. Add this line to %1, with your shop&apos;s backend:</source>
        <translation>Pour l’administrateur : aucun serveur n’est défini pour ce terminal. Ajoutez cette ligne à %1, avec l’adresse du serveur de votre boutique :</translation>
    </message>
    <message>
        <source>For the local demo backend (the tavrin-devbackend package), the line is:</source>
        <translation>Pour le serveur de démonstration local (paquet tavrin-devbackend), la ligne est :</translation>
    </message>
    <message>
        <source>Then start Tavrin again.</source>
        <translation>Puis relancez Tavrin.</translation>
    </message>
    <message>
        <source>That is usually your shop&apos;s administrator. Tavrin cannot start with its settings as they are; what they need is below.</source>
        <translation>C’est en général l’administrateur de votre boutique. Tavrin ne peut pas démarrer avec sa configuration actuelle ; les informations utiles figurent ci-dessous.</translation>
    </message>
    <message>
        <source>For the administrator: Tavrin refuses the backend it was given.</source>
        <translation>Pour l’administrateur : Tavrin refuse le serveur qui lui a été indiqué.</translation>
    </message>
    <message>
        <source>For the administrator: Tavrin refuses line %1 of %2:</source>
        <translation>Pour l’administrateur : Tavrin refuse la ligne %1 de %2 :</translation>
    </message>
    <message>
        <source>For the administrator: Tavrin refuses %1.</source>
        <translation>Pour l’administrateur : Tavrin refuse le fichier %1.</translation>
    </message>
    <message>
        <source>Correct the line or remove it, then start Tavrin again.</source>
        <translation>Corrigez ou supprimez cette ligne, puis relancez Tavrin.</translation>
    </message>
    <message>
        <source>Correct it, then start Tavrin again.</source>
        <translation>Corrigez-le, puis relancez Tavrin.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>user not found</source>
        <translation>utilisateur introuvable</translation>
    </message>
    <message>
        <source>program not found</source>
        <translation>programme introuvable</translation>
    </message>
    <message>
        <source>Failed to save customer</source>
        <translation>Impossible d’enregistrer le client</translation>
    </message>
    <message>
        <source>Please select an event on the menu.</source>
        <translation>Veuillez choisir un événement dans le menu.</translation>
    </message>
    <message>
        <source>Failed to verify event code.</source>
        <translation>Impossible de vérifier le code du billet.</translation>
    </message>
    <message>
        <source>Failed to load Events</source>
        <translation>Impossible de charger les événements</translation>
    </message>
    <message>
        <source>Failed to load programs</source>
        <translation>Impossible de charger les programmes</translation>
    </message>
    <message>
        <source>Please select program on the menu.</source>
        <translation>Veuillez choisir un programme dans le menu.</translation>
    </message>
    <message>
        <source>Failed to capture customer points.</source>
        <translation>Impossible d’ajouter les points du client.</translation>
    </message>
    <message>
        <source>Error, please restart app.</source>
        <translation>Erreur, veuillez redémarrer l’application.</translation>
    </message>
    <message>
        <source>Your session has ended. Please sign in again.</source>
        <translation>Votre session est terminée. Veuillez vous reconnecter.</translation>
    </message>
    <message>
        <source>Network module unavailable</source>
        <translation>Module réseau indisponible</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 seconde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondes</translation>
    </message>
    <message>
        <source>The backend did not answer within %1.</source>
        <translation>Le serveur n’a pas répondu au bout de %1.</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Connexion refusée</translation>
    </message>
    <message>
        <source>Connection closed by the server</source>
        <translation>Connexion fermée par le serveur</translation>
    </message>
    <message>
        <source>Server not found: %1</source>
        <translation>Serveur introuvable : %1</translation>
    </message>
    <message>
        <source>Connection timed out</source>
        <translation>Délai de connexion dépassé</translation>
    </message>
    <message>
        <source>The backend stopped answering for %1.</source>
        <translation>Le serveur ne répond plus depuis %1.</translation>
    </message>
    <message>
        <source>Network unavailable</source>
        <translation>Réseau indisponible</translation>
    </message>
    <message>
        <source>Request failed</source>
        <translation>Échec de la requête</translation>
    </message>
    <message>
        <source>Media module unavailable</source>
        <translation>Module multimédia indisponible</translation>
    </message>
    <message>
        <source>%1 was disconnected</source>
        <translation>Caméra débranchée : %1</translation>
    </message>
    <message>
        <source>QR scanner</source>
        <translation>Scanner de QR code</translation>
    </message>
    <message>
        <source>No camera found</source>
        <translation>Aucune caméra trouvée</translation>
    </message>
    <message>
        <source>Camera unavailable</source>
        <translation>Caméra indisponible</translation>
    </message>
    <message>
        <source>Camera unavailable: %1</source>
        <translation>Caméra indisponible : %1</translation>
    </message>
    <message>
        <source>Starting camera…</source>
        <translation>Démarrage de la caméra…</translation>
    </message>
    <message>
        <source>About Us</source>
        <extracomment>Heading and top bar title of the about screen</extracomment>
        <translation>Qui sommes-nous ?</translation>
    </message>
    <message>
        <source>We connect great products and services with the masses, bringing a sense of nostalgia and appreciation for great service.</source>
        <translation>Nous rapprochons les bons produits et services du grand public, avec une touche de nostalgie et le goût du service bien fait.</translation>
    </message>
    <message>
        <source>Our simple rewards system helps businesses celebrate their loyal customers, enhancing the shopping experience and encouraging lasting connections.</source>
        <translation>Notre système de récompenses, tout simple, aide les commerces à remercier leurs clients fidèles, rend l’expérience d’achat plus agréable et crée des liens durables.</translation>
    </message>
    <message>
        <source>Rate Us on App Store</source>
        <extracomment>Button on the about screen: opens the terminal&apos;s page in the desktop&apos;s software centre</extracomment>
        <translation>Noter l’application</translation>
    </message>
    <message>
        <source>Backend: %1</source>
        <extracomment>Small line at the foot of the about screen; %1 is the server address this terminal uses</extracomment>
        <translation>Serveur : %1</translation>
    </message>
    <message>
        <source>Please enter customer card number:</source>
        <translation>Veuillez saisir le numéro de carte du client :</translation>
    </message>
    <message>
        <source>Card Number</source>
        <extracomment>Label of the field for a loyalty card&apos;s number
----------
Tile on the loyalty home: opens the screen where a customer&apos;s card number is typed</extracomment>
        <translation>Numéro de carte</translation>
    </message>
    <message>
        <source>Please enter a valid 16-digit card number</source>
        <translation>Veuillez saisir un numéro de carte valide à 16 chiffres</translation>
    </message>
    <message>
        <source>Capture Card Number</source>
        <extracomment>Top bar title of the screen where a card number is typed to load a stamp</extracomment>
        <translation>Saisie du numéro de carte</translation>
    </message>
    <message>
        <source>Please enter customer phone number:</source>
        <translation>Veuillez saisir le numéro de téléphone du client :</translation>
    </message>
    <message>
        <source>Capture Phone Number</source>
        <extracomment>Top bar title of the screen where a phone number is typed to load a stamp</extracomment>
        <translation>Saisie du numéro de téléphone</translation>
    </message>
    <message>
        <source>Scan Barcode | QR Code</source>
        <extracomment>Top bar title of the camera scan screens: a barcode or a QR code is read</extracomment>
        <translation>Scanner un code-barres | QR code</translation>
    </message>
    <message>
        <source>Event Code</source>
        <extracomment>Label of the field for a ticket&apos;s code</extracomment>
        <translation>Code du billet</translation>
    </message>
    <message>
        <source>Please enter a code.</source>
        <translation>Veuillez saisir un code.</translation>
    </message>
    <message>
        <source>Capture Code</source>
        <extracomment>Top bar title of the screen where a ticket&apos;s code is typed to check it</extracomment>
        <translation>Saisie du code</translation>
    </message>
    <message>
        <source>🎟 Event Ticket Scanner</source>
        <extracomment>Tile on the home screen: opens the door&apos;s ticket checking</extracomment>
        <translation>🎟 Contrôle des billets</translation>
    </message>
    <message>
        <source>🎁 Loyalty Program Scanner</source>
        <extracomment>Tile on the home screen: opens the loyalty stamps</extracomment>
        <translation>🎁 Programme de fidélité</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Tile on the home screen and the settings screen&apos;s title (a noun)
----------
Drawer entry: opens the settings screen</extracomment>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Let’s get started with your journey!</source>
        <translation>Tout est prêt, c’est parti !</translation>
    </message>
    <message>
        <source>Home</source>
        <extracomment>Top bar title of the home screens (a noun: the starting screen)
----------
Drawer entry: opens the start screen
----------
Button of the capture and registration forms: back to the start screen</extracomment>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Welcome, %1 👋</source>
        <extracomment>The home screen&apos;s greeting; %1 is the signed-in person&apos;s name</extracomment>
        <translation>Bienvenue, %1 👋</translation>
    </message>
    <message>
        <source>Select Event</source>
        <extracomment>Counter card of the events home, in place of the event&apos;s name: none is chosen yet</extracomment>
        <translation>Choisissez un événement</translation>
    </message>
    <message>
        <source>Scans: %1</source>
        <extracomment>Counter card of the events home: the tickets let in on this terminal; %1 is the count</extracomment>
        <translation>Billets scannés : %1</translation>
    </message>
    <message>
        <source>Scans</source>
        <extracomment>Accessible name of the counter card&apos;s bar-chart icon on the events home (a noun)</extracomment>
        <translation>Billets scannés</translation>
    </message>
    <message>
        <source>Enter Code</source>
        <extracomment>Card button on the events home: opens the screen where a ticket&apos;s code is typed</extracomment>
        <translation>Saisir un code</translation>
    </message>
    <message>
        <source>Scan</source>
        <extracomment>Tile on a home screen (a verb): opens the camera scanner</extracomment>
        <translation>Scanner</translation>
    </message>
    <message>
        <source>Events Home</source>
        <extracomment>Top bar title of the ticket checking&apos;s home screen</extracomment>
        <translation>Contrôle des billets</translation>
    </message>
    <message>
        <source>Select a Program</source>
        <extracomment>Counter card of the loyalty home, in place of the program&apos;s name: none is chosen yet</extracomment>
        <translation>Choisissez un programme</translation>
    </message>
    <message>
        <source>Stamps: %1</source>
        <extracomment>Counter card of the loyalty home: the stamps loaded on this terminal; %1 is the count</extracomment>
        <translation>Tampons : %1</translation>
    </message>
    <message>
        <source>Stamps</source>
        <extracomment>Accessible name of the counter card&apos;s bar-chart icon on the loyalty home</extracomment>
        <translation>Tampons</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <extracomment>Tile on the loyalty home: opens the screen where a customer&apos;s phone number is typed</extracomment>
        <translation>Numéro de téléphone</translation>
    </message>
    <message>
        <source>Add User</source>
        <extracomment>Tile on the loyalty home: opens the form that registers a new customer</extracomment>
        <translation>Nouveau client</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Title of the dialog after a refused sign-in (a noun)</extracomment>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Incorrect username or password. If you&apos;ve forgotten your password, please reset it on the portal.</source>
        <translation>Identifiant ou mot de passe incorrect. Si vous avez oublié votre mot de passe, réinitialisez-le sur le portail.</translation>
    </message>
    <message>
        <source>Sign-in not saved</source>
        <translation>Connexion non mémorisée</translation>
    </message>
    <message>
        <source>You are signed in and can work as usual, but your sign-in could not be saved on this computer. The next time Tavrin starts, you will need to sign in again. If you see this often, tell whoever looks after this computer.</source>
        <translation>La connexion a réussi et vous pouvez travailler normalement, mais elle n’a pas pu être mémorisée sur cet ordinateur. Au prochain démarrage de Tavrin, il faudra vous reconnecter. Si cela arrive souvent, prévenez la personne qui s’occupe de cet ordinateur.</translation>
    </message>
    <message>
        <source>Logging you in...</source>
        <extracomment>Shown for a moment while a stored sign-in is checked</extracomment>
        <translation>Connexion en cours…</translation>
    </message>
    <message>
        <source>Login</source>
        <extracomment>Title of the sign-in screen (its bar and its card) and the button that signs in</extracomment>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Tavrin icon</source>
        <extracomment>Accessible name of the product&apos;s icon on the sign-in card</extracomment>
        <translation>Icône de Tavrin</translation>
    </message>
    <message>
        <source>Your Email...</source>
        <extracomment>Placeholder of the sign-in&apos;s e-mail field</extracomment>
        <translation>Votre e-mail…</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Placeholder of the sign-in&apos;s password field</extracomment>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Onboard Customer</source>
        <extracomment>Top bar title of the form that registers a new customer in the loyalty program</extracomment>
        <translation>Nouveau client</translation>
    </message>
    <message>
        <source>Customer Name</source>
        <translation>Nom du client</translation>
    </message>
    <message>
        <source>Email (Optional)</source>
        <translation>E-mail (facultatif)</translation>
    </message>
    <message>
        <source>Opt-in for Marketing</source>
        <extracomment>Switch on the new customer&apos;s form: the customer agrees to receive marketing</extracomment>
        <translation>Accepte les offres commerciales</translation>
    </message>
    <message>
        <source>Enter all required fields!</source>
        <translation>Remplissez tous les champs obligatoires !</translation>
    </message>
    <message>
        <source>Customer successfully onboarded!</source>
        <translation>Client inscrit avec succès !</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <extracomment>Notice after the backend refused a new customer; %1 is its reason, as it sends it</extracomment>
        <translation>Erreur : %1</translation>
    </message>
    <message>
        <source>GET STARTED</source>
        <extracomment>The introduction screen&apos;s one button, in capitals: leads to the sign-in</extracomment>
        <translation>COMMENCER</translation>
    </message>
    <message>
        <source>selected</source>
        <extracomment>Read out after a program&apos;s or event&apos;s name in the settings lists: the terminal&apos;s choice</extracomment>
        <translation>sélectionné</translation>
    </message>
    <message>
        <source>not selected</source>
        <extracomment>Read out after a program&apos;s or event&apos;s name in the settings lists: not the terminal&apos;s choice</extracomment>
        <translation>non sélectionné</translation>
    </message>
    <message>
        <source>Programs</source>
        <extracomment>Heading of the settings screen&apos;s list of loyalty programs, and the list&apos;s accessible name</extracomment>
        <translation>Programmes</translation>
    </message>
    <message>
        <source>Events</source>
        <extracomment>Heading of the settings screen&apos;s list of events, and the list&apos;s accessible name</extracomment>
        <translation>Événements</translation>
    </message>
    <message>
        <source>Program list error</source>
        <extracomment>Accessible name of the line that tells why the programs could not be loaded</extracomment>
        <translation>Erreur de la liste des programmes</translation>
    </message>
    <message>
        <source>Event list error</source>
        <extracomment>Accessible name of the line that tells why the events could not be loaded</extracomment>
        <translation>Erreur de la liste des événements</translation>
    </message>
    <message>
        <source>Dialog</source>
        <extracomment>Accessible name of a dialog that has no title</extracomment>
        <translation>Boîte de dialogue</translation>
    </message>
    <message>
        <source>Error!</source>
        <extracomment>Title of the dialog that reports a failed request</extracomment>
        <translation>Erreur !</translation>
    </message>
    <message>
        <source>%1 / %2 points</source>
        <extracomment>A customer&apos;s points against the program&apos;s goal: %1 the balance, %2 the goal</extracomment>
        <translation>%1 / %2 points</translation>
    </message>
    <message>
        <source>Points Captured!</source>
        <extracomment>Title of the dialog after a stamp was given, while the goal is not reached yet</extracomment>
        <translation>Points ajoutés !</translation>
    </message>
    <message>
        <source>Customer points successfully saved.</source>
        <translation>Les points du client ont bien été enregistrés.</translation>
    </message>
    <message>
        <source>Progress towards the goal</source>
        <translation>Progression vers l’objectif</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>How far the customer is towards the goal, read out by a screen reader: %1 the percentage</extracomment>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Success animation</source>
        <translation>Animation de réussite</translation>
    </message>
    <message>
        <source>Goal Reached!</source>
        <extracomment>Title of the dialog after the stamp that completes the customer&apos;s goal</extracomment>
        <translation>Objectif atteint !</translation>
    </message>
    <message>
        <source>Congratulations! Customer has reached their goal!</source>
        <translation>Félicitations ! Le client a atteint son objectif !</translation>
    </message>
    <message>
        <source>Scan Code</source>
        <extracomment>Caption above the scanner&apos;s buttons on the scan screens</extracomment>
        <translation>Scanner un code</translation>
    </message>
    <message>
        <source>loading</source>
        <extracomment>Flash or camera button while the camera has not reported its state yet</extracomment>
        <translation>chargement</translation>
    </message>
    <message>
        <source>pause</source>
        <extracomment>Button: pauses the scanner&apos;s camera</extracomment>
        <translation>pause</translation>
    </message>
    <message>
        <source>resume</source>
        <extracomment>Button: resumes the paused scanner&apos;s camera</extracomment>
        <translation>reprendre</translation>
    </message>
    <message>
        <source>Flash: true</source>
        <extracomment>Flash button: the camera&apos;s flash is on</extracomment>
        <translation>Flash activé</translation>
    </message>
    <message>
        <source>Flash: false</source>
        <extracomment>Flash button: the camera&apos;s flash is off</extracomment>
        <translation>Flash désactivé</translation>
    </message>
    <message>
        <source>Camera facing front</source>
        <extracomment>Camera button: the scanner uses the camera on the screen&apos;s side</extracomment>
        <translation>Caméra avant</translation>
    </message>
    <message>
        <source>Camera facing back</source>
        <extracomment>Camera button: the scanner uses the camera on the back of the device</extracomment>
        <translation>Caméra arrière</translation>
    </message>
    <message>
        <source>Error animation</source>
        <translation>Animation d’erreur</translation>
    </message>
    <message>
        <source>Ticket Valid</source>
        <extracomment>Title of the verdict on a scanned ticket that lets the holder in</extracomment>
        <translation>Billet valide</translation>
    </message>
    <message>
        <source>Ticket Invalid</source>
        <extracomment>Title of the verdict on a scanned ticket that is refused</extracomment>
        <translation>Billet non valide</translation>
    </message>
    <message>
        <source>The ticket is valid!</source>
        <translation>Le billet est valide !</translation>
    </message>
    <message>
        <source>This ticket is not recognized. Please try again.</source>
        <translation>Ce billet n’est pas reconnu. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Valid Ticket! Access Granted.</source>
        <translation>Billet valide ! Entrée autorisée.</translation>
    </message>
    <message>
        <source>Invalid Ticket! Access Denied.</source>
        <translation>Billet non valide ! Entrée refusée.</translation>
    </message>
    <message>
        <source>Choose country</source>
        <extracomment>Name of the phone field&apos;s country picker for assistive technology</extracomment>
        <translation>Choisir le pays</translation>
    </message>
    <message>
        <source>Search country</source>
        <extracomment>Prompt in the country picker&apos;s search box: type a country&apos;s name or dial code</extracomment>
        <translation>Rechercher un pays</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Logout</source>
        <extracomment>Drawer entry: signs the staff member out</extracomment>
        <translation>Déconnexion</translation>
    </message>
    <message>
        <source>Navigation menu</source>
        <translation>Menu de navigation</translation>
    </message>
    <message>
        <source>Close navigation menu</source>
        <translation>Fermer le menu de navigation</translation>
    </message>
    <message>
        <source>User: %1</source>
        <extracomment>The drawer&apos;s line naming the signed-in staff member; %1 is the name</extracomment>
        <translation>Utilisateur : %1</translation>
    </message>
    <message>
        <source>Loyalty Loader</source>
        <extracomment>Drawer entry: opens the screen that gives loyalty stamps to customers</extracomment>
        <translation>Programme de fidélité</translation>
    </message>
    <message>
        <source>Ticket Scanner</source>
        <extracomment>Drawer entry: opens the screen that checks event tickets at the door</extracomment>
        <translation>Contrôle des billets</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Drawer entry: opens the screen about the program and the company</extracomment>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Loading</source>
        <extracomment>Accessible name of a spinner while a request runs</extracomment>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>Submit</source>
        <extracomment>The button that sends a form</extracomment>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Invalid Mobile Number</source>
        <translation>Numéro de téléphone non valide</translation>
    </message>
    <message>
        <source>Country: %1, +%2</source>
        <extracomment>Accessible name of the phone field&apos;s country button: %1 the country&apos;s name, %2 its calling code</extracomment>
        <translation>Pays : %1, +%2</translation>
    </message>
    <message>
        <source>Open navigation menu</source>
        <translation>Ouvrir le menu de navigation</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>Tooltip of the button that opens the navigation drawer</extracomment>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Failed to log in</source>
        <translation>Échec de la connexion</translation>
    </message>
    <message>
        <source>Failed to verify code</source>
        <translation>Impossible de vérifier le code</translation>
    </message>
    <message>
        <source>Failed to fetch events</source>
        <translation>Impossible de charger les événements</translation>
    </message>
    <message>
        <source>Failed to fetch programs</source>
        <translation>Impossible de charger les programmes</translation>
    </message>
    <message>
        <source>Failed to load points</source>
        <translation>Impossible d’ajouter les points</translation>
    </message>
    <message>
        <source>Camera facing %1</source>
        <extracomment>Camera button: %1 is the camera&apos;s own name, as the device gives it</extracomment>
        <translation>Caméra : %1</translation>
    </message>
</context>
</TS>
